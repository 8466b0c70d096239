# tst_startup runs Main, which refuses to start unless the Outline control
# is registered: it uses the build tree's class registry.
if(TARGET tst_startup)
  if(TARGET outline-build-registry)
    add_dependencies(tst_startup outline-build-registry)
  endif()
  set_property(TEST tst_startup APPEND PROPERTY ENVIRONMENT
      "CANTIVA_CLASS_REGISTRY=${CMAKE_BINARY_DIR}/classes.ini")
endif()
