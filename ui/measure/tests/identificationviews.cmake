# SPDX-License-Identifier: GPL-3.0-or-later
# The chart, the table of results and the written files of the measurement
# window, each driven alone on recordings the tests make. Their windows
# share the display with the other window tests: one at a time.
set(identification_views_test_env "QT_QPA_PLATFORM=xcb;LIBGL_ALWAYS_SOFTWARE=1;ASAN_OPTIONS=detect_leaks=0")
foreach(concept IN ITEMS
    identificationview
    identificationtable
    labreport
  )
  add_executable(${concept}_test ${concept}_test.cpp recordedstep.h)
  target_link_libraries(${concept}_test PRIVATE identificationviews Qt6::Test)
  add_test(NAME ${concept}_test COMMAND ${concept}_test)
  set_tests_properties(${concept}_test PROPERTIES LABELS ui ENVIRONMENT "${identification_views_test_env}" TIMEOUT 300
    RESOURCE_LOCK shared_display)
endforeach()

# The chart and the table alone on a made-up recording, for screenshots.
add_executable(identification_probe identification_probe.cpp recordedstep.h)
target_link_libraries(identification_probe PRIVATE identificationviews)
