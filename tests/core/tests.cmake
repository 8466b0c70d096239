# tst_smalldesktop runs on an operator screen of 800 x 600 pixels.
if(TARGET tst_smalldesktop)
  set_property(TEST tst_smalldesktop APPEND PROPERTY ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screens-small.json")
endif()
