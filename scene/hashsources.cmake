# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT, a header with one SHA-256 over the files of INPUTS ("|"
# between names, paths taken relative to ROOT): what the scene's pictures
# are drawn from.
string(REPLACE "|" ";" inputs "${INPUTS}")
list(SORT inputs)
set(listing "")
foreach(input IN LISTS inputs)
  file(SHA256 "${input}" digest)
  file(RELATIVE_PATH name "${ROOT}" "${input}")
  string(APPEND listing "${digest} ${name}\n")
endforeach()
string(SHA256 digest "${listing}")
file(WRITE "${OUTPUT}.new" "// Written by scene/hashsources.cmake.\n#pragma once\n\nnamespace scene {\n\n// One SHA-256 over the scene's code, shaders, models and textures.\ninline constexpr char kSceneSourcesHash[] = \"${digest}\";\n\n} // namespace scene\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
