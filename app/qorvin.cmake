add_library(qorvin_app STATIC ${CMAKE_CURRENT_LIST_DIR}/Options.cpp ${CMAKE_CURRENT_LIST_DIR}/Script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessRunner.cpp ${CMAKE_CURRENT_LIST_DIR}/Modules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowRunner.cpp ${CMAKE_CURRENT_LIST_DIR}/ScriptedInput.cpp)
target_include_directories(qorvin_app PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qorvin_app PUBLIC platform_engine platform_store platform_device platform_net platform_sdk
  platform_ui platform_audio platform_animation platform_tween platform_spline platform_fx platform_physics
  platform_camera toolkit_core toolkit_online game
  PRIVATE nlohmann_json::nlohmann_json)
# The window front end (without it, qorvin runs headless only).
if(TARGET platform_render)
  target_link_libraries(qorvin_app PRIVATE platform_render)
  target_compile_definitions(qorvin_app PRIVATE QV_HAS_WINDOW=1)
endif()
qv_warnings(qorvin_app)
qv_sanitize(qorvin_app)

add_executable(qorvin ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(qorvin PRIVATE qorvin_app)
target_compile_definitions(qorvin PRIVATE QV_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources")
qv_warnings(qorvin)
qv_sanitize(qorvin)
