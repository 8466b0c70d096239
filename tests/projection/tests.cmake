# The small monitor's copy of a photo is read at its own size only for a
# projection of a screen's size: that test runs beside a 1920 x 1080
# projector.
if(TARGET tst_smallmonitorpicture)
  set_property(TEST tst_smallmonitorpicture APPEND PROPERTY ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../core/screens-1920x1080.json")
endif()
