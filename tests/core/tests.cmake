# tst_startup runs Main, which refuses to start unless the Outline control
# is registered: it uses the build tree's class registry.
if(TARGET tst_startup)
  if(TARGET outline-build-registry)
    add_dependencies(tst_startup outline-build-registry)
  endif()
  set_property(TEST tst_startup APPEND PROPERTY ENVIRONMENT
      "CANTIVA_CLASS_REGISTRY=${CMAKE_BINARY_DIR}/classes.ini")
endif()

# tst_smalldesktop runs on an operator screen of 800 x 600 pixels.
if(TARGET tst_smalldesktop)
  set_property(TEST tst_smalldesktop APPEND PROPERTY ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screens-small.json")
endif()
