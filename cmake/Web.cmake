# The web build (`make web`, configured with emcmake): the same engine, game and content as the
# desktop build; the window and GL context, input, audio output, haptics, fonts and storage
# location come from platform/web/ and app/web/. The C libraries are compiled with emcc from
# Debian's sources by scripts/build-web-libs.sh into RINGSHOT_WEB_DEPS.
set(RINGSHOT_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "emcc-built libraries")
set(deps "${RINGSHOT_WEB_DEPS}")
if(NOT EXISTS "${deps}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "the web libraries are missing: run scripts/build-web-libs.sh (make web does)")
endif()

# JSON errors are exceptions that the content and save readers catch: WebAssembly's own
# exceptions (Chrome 95, Firefox 100, Safari 15.2), which cost nothing until one is thrown,
# where emscripten's JavaScript ones route every call that may throw through JavaScript.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# A routine hands control straight to the one it awaits (symmetric transfer), which clang
# compiles to a tail call: WebAssembly's tail calls (Chrome 112, Firefox 121, Safari 18.2).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# clang 14's own warnings that the desktop's gcc does not give (the code is the same): the
# coroutine library's old home, a typeid of a call, a field kept for a later use.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression
                    -Wno-unused-private-field)
# Compatibility headers first: <coroutine> and the GL header the renderer includes.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/platform/web/include")
include_directories(SYSTEM "${deps}/include" "${deps}/include/stb" "${deps}/include/bullet")

# The desktop's target names, so every module links as it does there.
function(ringshot_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  if(ARGN)
    set_target_properties(${name} PROPERTIES ${ARGN})
  endif()
endfunction()
ringshot_web_library(nlohmann_json::nlohmann_json)
ringshot_web_library(fmt::fmt INTERFACE_COMPILE_DEFINITIONS "FMT_HEADER_ONLY=1")
ringshot_web_library(spdlog::spdlog INTERFACE_COMPILE_DEFINITIONS "SPDLOG_HEADER_ONLY;SPDLOG_FMT_EXTERNAL;SPDLOG_NO_THREAD_ID")
ringshot_web_library(glm::glm)
ringshot_web_library(Threads::Threads)
ringshot_web_library(SQLite::SQLite3 INTERFACE_LINK_LIBRARIES "${deps}/lib/libsqlite3.a")
ringshot_web_library(PkgConfig::SODIUM INTERFACE_LINK_LIBRARIES "${deps}/lib/libsodium.a")
ringshot_web_library(PkgConfig::BULLET)
target_link_libraries(PkgConfig::BULLET INTERFACE
  "${deps}/lib/libBulletDynamics.a" "${deps}/lib/libBulletCollision.a" "${deps}/lib/libLinearMath.a")
ringshot_web_library(ringshot_web_stb INTERFACE_LINK_LIBRARIES "${deps}/lib/libstb.a")

include(cmake/Modules.cmake)
set(RINGSHOT_ASSETS_DIR "/assets")

ringshot_module(ringshot_platform
  DIRS platform/base platform/core platform/content platform/time platform/loop platform/services
       platform/storage platform/input platform/physics platform/tween platform/ui platform/scene
  DEPS nlohmann_json::nlohmann_json fmt::fmt spdlog::spdlog SQLite::SQLite3
       PkgConfig::BULLET PkgConfig::SODIUM glm::glm)
target_sources(ringshot_platform PRIVATE "${CMAKE_SOURCE_DIR}/platform/RegisterTypes.cpp")
target_compile_definitions(ringshot_platform PUBLIC GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL)

# The renderer as on the desktop; its window and font lookup are the web's.
file(GLOB render_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/platform/render/*.cpp")
list(REMOVE_ITEM render_sources "${CMAKE_SOURCE_DIR}/platform/render/Window.cpp"
  "${CMAKE_SOURCE_DIR}/platform/render/FontLocator.cpp")
add_library(ringshot_render STATIC ${render_sources}
  platform/web/WebWindow.cpp platform/web/WebFontLocator.cpp)
target_link_libraries(ringshot_render PUBLIC ringshot_platform ringshot_web_stb glm::glm)

# Audio without SDL: clips, sources and mixer as on the desktop, played through OpenAL.
file(GLOB audio_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/platform/audio/*.cpp")
list(FILTER audio_sources EXCLUDE REGEX "/Sdl[^/]*\\.cpp$")
add_library(ringshot_audio STATIC ${audio_sources} platform/web/OpenAlOutput.cpp)
target_link_libraries(ringshot_audio PUBLIC ringshot_platform PRIVATE ringshot_web_stb)

# Touch, page visibility, IndexedDB storage and vibration.
add_library(ringshot_web STATIC platform/web/WebInput.cpp platform/web/IdbfsStorage.cpp
  platform/web/VibrationHaptics.cpp)
target_link_libraries(ringshot_web PUBLIC ringshot_platform)

add_subdirectory(framework)
add_subdirectory(statemachine)
add_subdirectory(utilities)
ringshot_module(ringshot_game DIRS level menus hud editor shooter ringsave runner screen idle
  DEPS ringshot_framework ringshot_utilities ringshot_audio)

# The files compiled alone in batched builds: the desktop's list (the batches are the same).
include(cmake/UnityExclusions.cmake)
ringshot_exclude_from_unity(ringshot_platform ringshot_render ringshot_audio ringshot_game)

# The application: the desktop's app/ less its SDL window and main, plus app/web/.
file(GLOB app_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/*.cpp")
list(FILTER app_sources EXCLUDE REGEX "/app/(main|GameApp|WindowSystem|SdlEventTranslator)\\.cpp$")
add_library(ringshot_web_app STATIC ${app_sources})
target_include_directories(ringshot_web_app PUBLIC "${CMAKE_SOURCE_DIR}/app" "${CMAKE_SOURCE_DIR}")
target_compile_definitions(ringshot_web_app PRIVATE RINGSHOT_ASSETS_DIR="${RINGSHOT_ASSETS_DIR}")
target_link_libraries(ringshot_web_app PUBLIC ringshot_game ringshot_statemachine ringshot_utilities
  ringshot_framework ringshot_render ringshot_audio ringshot_platform)
file(GLOB web_app_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/*.cpp")
add_executable(ringshot ${web_app_sources})
target_link_libraries(ringshot PRIVATE ringshot_web_app ringshot_web)

# The page's frame benchmark without the page, run by node (bench/web/FrameNode.cpp): built on
# demand, with the host's file system for the content and the data folder.
add_executable(ringshot_frame_node EXCLUDE_FROM_ALL bench/web/FrameNode.cpp)
target_compile_definitions(ringshot_frame_node PRIVATE RINGSHOT_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
target_link_libraries(ringshot_frame_node PRIVATE ringshot_web_app)
target_link_options(ringshot_frame_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0 -lopenal)
# build/web/: index.html, index.js, index.wasm and index.data.
set(RINGSHOT_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "where the page is written")
set_target_properties(ringshot PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY "${RINGSHOT_WEB_OUT}")
# The content and the two faces of the game's font, packed into ringshot.data; the page shell.
set(web_fonts "/usr/share/fonts/opentype/dosis")
target_link_options(ringshot PRIVATE
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -lidbfs.js -lopenal -lhtml5
  "-sEXPORTED_FUNCTIONS=_main,_ringshot_web_state,_ringshot_web_frame_figure"
  "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${web_fonts}/Dosis-SemiBold.otf@/fonts/Dosis-SemiBold.otf"
  "--preload-file=${web_fonts}/Dosis-ExtraBold.otf@/fonts/Dosis-ExtraBold.otf"
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html")
set_property(TARGET ringshot APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html")
