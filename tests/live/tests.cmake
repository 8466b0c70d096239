# The live tests put entries on the projection, which creates OutLine
# controls: they use the build tree's class registry, where the build
# registers libOutline.so.
file(GLOB LIVE_TESTS ${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp)
foreach(t ${LIVE_TESTS})
  get_filename_component(name ${t} NAME_WE)
  if(TARGET outline-build-registry)
    add_dependencies(${name} outline-build-registry)
  endif()
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "CANTIVA_CLASS_REGISTRY=${CMAKE_BINARY_DIR}/classes.ini")
endforeach()
