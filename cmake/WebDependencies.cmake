# The browser build: the libraries scripts/web_libs.sh built into TESS_WEB_PREFIX, under the
# target names the native build gets from pkg-config, so the layers' CMakeLists stay as they are.
set(TESS_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build-web/prefix" CACHE PATH "Where scripts/web_libs.sh installed the wasm libraries")
if(NOT EXISTS "${TESS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No wasm libraries in ${TESS_WEB_PREFIX}: run scripts/web_libs.sh first")
endif()

# The game catches a few parse errors, so C++ exceptions stay on.
add_compile_options(-fexceptions
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/web/compat/FromCharsFloat.h>")
add_link_options(-fexceptions)

# Linked by path: emscripten turns -lSDL2 and friends into its own (downloaded) ports.
function(tess_web_library name)
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib ${ARGN})
    list(APPEND files "${TESS_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TESS_WEB_PREFIX}/include;${TESS_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

tess_web_library(SDL2 SDL2)
tess_web_library(SDL2_IMAGE SDL2_image webpdemux webp)
tess_web_library(WEBP webp)
tess_web_library(SDL2_MIXER SDL2_mixer)
tess_web_library(SDL2_TTF SDL2_ttf harfbuzz freetype)
tess_web_library(GLES2)
tess_web_library(JSONCPP jsoncpp)
tess_web_library(PUGIXML pugixml)
tess_web_library(SQLITE3 sqlite3)
tess_web_library(SODIUM sodium)
tess_web_library(ICU_UC icuuc icudata)
# HTTP goes through the browser's fetch (web/platform), not curl.
tess_web_library(CURL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
