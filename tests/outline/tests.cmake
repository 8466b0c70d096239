# The Outline tests load build/Cantiva/libOutline.so and run the register
# tool; each test registers into a class registry of its own.
file(GLOB OUTLINE_TESTS ${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp)
foreach(t ${OUTLINE_TESTS})
  get_filename_component(name ${t} NAME_WE)
  add_dependencies(${name} Outline outline-register)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "CANTIVA_OUTLINE_REGISTER=$<TARGET_FILE:outline-register>")
endforeach()

# The layout and mask tests look inside the control, so they link its code
# in: the library's own objects (outline_objs), compiled as the library is.
foreach(t tst_outlinelayout tst_piecemasks)
  target_link_libraries(${t} PRIVATE outline_objs)
endforeach()
