# Installs the build in `build` under the scratch prefix `prefix` and checks that desktop
# environments find the program's entry and its two icon images there. Run with cmake -P.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${build} --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the install step failed")
endif()

set(entry ${prefix}/share/applications/morvalistre.desktop)
file(STRINGS ${entry} lines)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=morvalistre" "Icon=morvalistre")
  if(NOT line IN_LIST lines)
    message(FATAL_ERROR "${entry} lacks the line ${line}")
  endif()
endforeach()

# A PNG file gives its width and height as two 4-byte numbers from byte 16 on.
foreach(size 16 32)
  set(icon ${prefix}/share/icons/hicolor/${size}x${size}/apps/morvalistre.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "${icon} is not installed")
  endif()
  file(READ ${icon} header LIMIT 24 HEX)
  string(SUBSTRING ${header} 32 16 dimensions)
  math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${side}" 2 -1 side)
  string(REPEAT "0" 6 zeros)
  set(expected "${zeros}${side}${zeros}${side}")
  if(NOT dimensions STREQUAL expected)
    message(FATAL_ERROR "${icon} is not ${size} x ${size} pixels")
  endif()
endforeach()
