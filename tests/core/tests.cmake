# tst_smalldesktop runs on an operator screen of 800 x 600 pixels.
if(TARGET tst_smalldesktop)
  set_property(TEST tst_smalldesktop APPEND PROPERTY ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screens-small.json")
endif()

# The caption walk runs on the operator screens of 1280 x 800 and of
# 1920 x 1080 pixels, each with a 1920 x 1080 projector beside it.
if(TARGET tst_everycaption)
  get_test_property(tst_everycaption ENVIRONMENT captionEnvironment)
  string(REPLACE "configfile=${CANTIVA_SCREENS_JSON}" "configfile=${CMAKE_CURRENT_LIST_DIR}/screens-1920x1080.json"
         wideEnvironment "${captionEnvironment}")
  string(REPLACE "config/tst_everycaption" "config/tst_everycaption_1920x1080" wideEnvironment "${wideEnvironment}")
  string(REPLACE "configfile=${CANTIVA_SCREENS_JSON}" "configfile=${CMAKE_CURRENT_LIST_DIR}/screens-1280x800.json"
         captionEnvironment "${captionEnvironment}")
  set_tests_properties(tst_everycaption PROPERTIES ENVIRONMENT "${captionEnvironment}")
  add_test(NAME tst_everycaption_1920x1080 COMMAND tst_everycaption)
  set_tests_properties(tst_everycaption_1920x1080 PROPERTIES TIMEOUT ${CANTIVA_TEST_TIMEOUT} ENVIRONMENT "${wideEnvironment}")
endif()
