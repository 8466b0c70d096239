# The small monitor's copy of a photo is read at its own size only for a
# projection of a screen's size: that test runs beside a 1920 x 1080
# projector.
if(TARGET tst_smallmonitorpicture)
  set_property(TEST tst_smallmonitorpicture APPEND PROPERTY ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../core/screens-1920x1080.json")
endif()

# The page painted with its work shared out among the processor's cores:
# the glyph masks are laid in bands only for text as large as a 3840 x 2160
# projector's.
if(TARGET tst_pagebands)
  set_property(TEST tst_pagebands APPEND PROPERTY ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../core/screens-3840x2160.json")
endif()
