# The build stops at an include that points the wrong way between the layers
# (cmake/CheckLayers.cmake); nothing of the engine is built before the check has passed.
file(GLOB_RECURSE WB_LAYERED_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*")
set(WB_LAYERS_STAMP "${CMAKE_BINARY_DIR}/layers.checked")
add_custom_command(OUTPUT "${WB_LAYERS_STAMP}"
  COMMAND ${CMAKE_COMMAND} "-DWB_SRC_DIR=${CMAKE_SOURCE_DIR}/src" "-DWB_STAMP=${WB_LAYERS_STAMP}"
          -P "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake"
  DEPENDS ${WB_LAYERED_SOURCES} "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake"
  COMMENT "Checking the layers' includes"
  VERBATIM)
add_custom_target(wb_layers ALL DEPENDS "${WB_LAYERS_STAMP}")
