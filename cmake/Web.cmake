# The browser build's libraries, in place of the desktop's find_package calls: emscripten
# must never see /usr/include (glibc's headers would shadow its own), so the header-only
# libraries from Debian are copied into a folder of their own; SDL2 is the static library
# scripts/web.sh builds with emcmake from Debian's source package, Dear ImGui and its SDL
# backends are compiled from Debian's imgui source package, and googletest from Debian's
# sources in /usr/src/googletest.

set(VELMOR_WEB_SDL2 "" CACHE PATH "SDL2 built for the browser (its install prefix; scripts/web.sh makes it)")
set(VELMOR_WEB_IMGUI "" CACHE PATH "Dear ImGui's unpacked source package (scripts/web.sh unpacks it)")
if(NOT EXISTS "${VELMOR_WEB_SDL2}/lib/libSDL2.a" OR NOT EXISTS "${VELMOR_WEB_IMGUI}/imgui.cpp")
  message(FATAL_ERROR "The web build needs SDL2 and Dear ImGui made for the browser: "
                      "run scripts/web.sh, which makes them and configures this build.")
endif()

# Debian's header-only libraries, each from its own folder of the system's headers.
set(velmor_web_headers ${PROJECT_BINARY_DIR}/host-headers)
foreach(dir nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install nlohmann-json3-dev, libcli11-dev and libstb-dev")
  endif()
  file(COPY /usr/include/${dir} DESTINATION ${velmor_web_headers})
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${velmor_web_headers})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${velmor_web_headers})
# The page runs on one thread: the writer does its jobs inline.
add_library(Threads::Threads INTERFACE IMPORTED)

# Every file sees the bridges to what the browser's standard library lacks; <memory_resource>
# is found among them.
add_compile_options("SHELL:-include ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/compat/Libcxx13.h"
                    -fwasm-exceptions)
# Clang, unlike GCC, takes a list of texts some of which run over two lines for a forgotten
# comma, and emscripten's inline JavaScript names its arguments $0, $1...
target_compile_options(velmor_warnings INTERFACE -Wno-string-concatenation
                       -Wno-dollar-in-identifier-extension)
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/compat/std)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
  IMPORTED_LOCATION ${VELMOR_WEB_SDL2}/lib/libSDL2.a
  INTERFACE_INCLUDE_DIRECTORIES ${VELMOR_WEB_SDL2}/include/SDL2)

add_library(velmor_web_imgui STATIC
  ${VELMOR_WEB_IMGUI}/imgui.cpp ${VELMOR_WEB_IMGUI}/imgui_draw.cpp
  ${VELMOR_WEB_IMGUI}/imgui_tables.cpp ${VELMOR_WEB_IMGUI}/imgui_widgets.cpp)
# With stb's folder, as Debian's imgui.pc gives it to the desktop build.
target_include_directories(velmor_web_imgui SYSTEM PUBLIC ${VELMOR_WEB_IMGUI} ${velmor_web_headers}/stb)
add_library(PkgConfig::IMGUI ALIAS velmor_web_imgui)
# stb's PNG writer, for the screenshots of a scripted run, which the desktop takes from libstb.
file(WRITE ${PROJECT_BINARY_DIR}/stb_image_write.cpp
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
target_sources(velmor_web_imgui PRIVATE ${PROJECT_BINARY_DIR}/stb_image_write.cpp)
set(velmor_imgui_backends ${VELMOR_WEB_IMGUI}/backends)
set(velmor_imgui_backends_include ${VELMOR_WEB_IMGUI}/backends)

# The test programs run under node, on the real file system (the stored golden game, the
# temporary folders of the tests).
set(velmor_web_test_link_options -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# The game as a page in ${PROJECT_BINARY_DIR}/page: the program as velmor.js and velmor.wasm,
# the font it draws with bundled in velmor.data at the path the desktop finds it, and web/'s
# page, icon and start-up script beside them. The saved game and the preferences live in
# IndexedDB (IDBFS); the page runs on one thread, so any static host serves it.
set(VELMOR_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
    "The font bundled into the page")
function(velmor_web_page target)
  set(page ${PROJECT_BINARY_DIR}/page)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -lidbfs.js -sEXIT_RUNTIME=0 -sINITIAL_MEMORY=33554432
    -sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,addRunDependency,removeRunDependency]
    # The page's calls into the game (src/app/WebHooks.cpp), which nothing else links in.
    -sEXPORTED_FUNCTIONS=[_main,_velmor_where,_velmor_shows,_velmor_game,_velmor_page_hidden]
    -sMINIFY_HTML=0 "SHELL:--preload-file ${VELMOR_WEB_FONT}@${VELMOR_WEB_FONT}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VELMOR_WEB_FONT})
  foreach(file index.html velmor-page.js icon.svg)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/${file} ${page}/${file} COPYONLY)
  endforeach()
endfunction()
