// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/measure/recording.h"

namespace asserv::measure {

ReadError::ReadError(Kind kind, long line, int column, std::size_t count)
    : std::runtime_error("lecture de l'enregistrement impossible"), kind_(kind), line_(line), column_(column), count_(count)
{
}

long Recording::lineOf(std::size_t) const { return 0; }

Recording readRecording(std::string_view, const ReadSettings&) { throw ReadError(ReadError::Kind::empty); }

Recording readRecordingFile(const std::string&, const ReadSettings&) { throw ReadError(ReadError::Kind::cannotOpen); }

Signals pickColumns(const Recording&, int, int, std::optional<int>) { throw ReadError(ReadError::Kind::noNumericColumn); }

std::pair<int, int> defaultColumns(const Recording&) { return {0, 0}; }

} // namespace asserv::measure
