# The app stands on every layer; its includes too point down only.
qv_check_includes(qorvin app ${CMAKE_CURRENT_LIST_DIR})

# The app's sources but the window runner, shared by qorvin_app (tests, benchmarks) and the executable.
add_library(qorvin_app_objects OBJECT ${CMAKE_CURRENT_LIST_DIR}/Options.cpp ${CMAKE_CURRENT_LIST_DIR}/Script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessRunner.cpp ${CMAKE_CURRENT_LIST_DIR}/Modules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedInput.cpp)
target_include_directories(qorvin_app_objects PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qorvin_app_objects PUBLIC platform_engine platform_store platform_device platform_net platform_sdk
  platform_ui platform_audio platform_animation platform_tween platform_spline platform_fx platform_physics
  platform_camera toolkit_core toolkit_online game
  PRIVATE nlohmann_json::nlohmann_json)
qv_warnings(qorvin_app_objects)
qv_sanitize(qorvin_app_objects)

add_library(qorvin_app STATIC ${CMAKE_CURRENT_LIST_DIR}/WindowRunner.cpp $<TARGET_OBJECTS:qorvin_app_objects>)
target_link_libraries(qorvin_app PUBLIC qorvin_app_objects)
# The window front end (without it, qorvin runs headless only).
if(TARGET platform_render)
  target_link_libraries(qorvin_app PRIVATE platform_render)
  target_compile_definitions(qorvin_app PRIVATE QV_HAS_WINDOW=1)
endif()
qv_warnings(qorvin_app)
qv_sanitize(qorvin_app)

add_executable(qorvin ${CMAKE_CURRENT_LIST_DIR}/main.cpp $<TARGET_OBJECTS:qorvin_app_objects>)
target_link_libraries(qorvin PRIVATE qorvin_app_objects)
target_compile_definitions(qorvin PRIVATE QV_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources")
qv_warnings(qorvin)
qv_sanitize(qorvin)

if(TARGET platform_render)
  # SDL, OpenGL and the dozens of libraries they pull in cost a headless run most of its start-up in the dynamic
  # loader, so the executable leaves them out: its window runner loads the front end, a module beside it, when a
  # window opens. The module's engine, UI and app symbols come from the executable (one copy of every singleton),
  # so the executable exports its symbols and holds the whole of every library the front end calls.
  set_property(TARGET platform_render PROPERTY POSITION_INDEPENDENT_CODE ON)
  add_library(qorvin_window MODULE ${CMAKE_CURRENT_LIST_DIR}/WindowRunner.cpp ${CMAKE_CURRENT_LIST_DIR}/WindowModule.cpp)
  target_include_directories(qorvin_window PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(qorvin_window PRIVATE QV_HAS_WINDOW=1)
  # The front end's own archive only; what it calls below it resolves against the executable at load.
  pkg_check_modules(QV_WINDOW_SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer)
  pkg_check_modules(QV_WINDOW_ALSA IMPORTED_TARGET alsa)
  find_package(OpenGL REQUIRED)
  find_package(PNG REQUIRED)
  target_link_libraries(qorvin_window PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,$<TARGET_FILE:platform_render>>"
    PkgConfig::QV_WINDOW_SDL2 OpenGL::GL PNG::PNG $<$<BOOL:${QV_WINDOW_ALSA_FOUND}>:PkgConfig::QV_WINDOW_ALSA>)
  # Its RunWindow, not the executable's loader of the same name.
  target_link_options(qorvin_window PRIVATE -Wl,-Bsymbolic-functions)
  set_target_properties(qorvin_window PROPERTIES PREFIX "" OUTPUT_NAME qorvin-window
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  add_dependencies(qorvin_window platform_render)
  qv_warnings(qorvin_window)
  qv_sanitize(qorvin_window)

  # The front end's component types hold no drawing: headless scenes use them too.
  target_sources(qorvin PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WindowLoader.cpp
    ${PROJECT_SOURCE_DIR}/platform/render/RegisterRenderTypes.cpp ${PROJECT_SOURCE_DIR}/platform/render/FanMesh.cpp)
  target_compile_definitions(qorvin PRIVATE QV_WINDOW_MODULE="qorvin-window.so")
  set_target_properties(qorvin PROPERTIES ENABLE_EXPORTS ON)
  target_link_libraries(qorvin PRIVATE ${CMAKE_DL_LIBS})
  set(whole)
  foreach(lib platform_engine platform_ui platform_fx platform_camera platform_audio platform_sdk platform_device)
    string(APPEND whole " $<TARGET_FILE:${lib}>")
  endforeach()
  target_link_options(qorvin PRIVATE "SHELL:-Wl,--whole-archive${whole} -Wl,--no-whole-archive")
  add_dependencies(qorvin qorvin_window)
else()
  target_sources(qorvin PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WindowRunner.cpp)
endif()
