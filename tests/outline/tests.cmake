# The Outline tests load build/Cantiva/libOutline.so and run the register
# tool; each test registers into a class registry of its own.
file(GLOB OUTLINE_TESTS ${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp)
foreach(t ${OUTLINE_TESTS})
  get_filename_component(name ${t} NAME_WE)
  add_dependencies(${name} Outline outline-register)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "CANTIVA_OUTLINE_REGISTER=$<TARGET_FILE:outline-register>")
endforeach()

# The layout and mask tests look inside the control, so they build its code in.
file(GLOB OUTLINE_LIBRARY_SOURCES ${CMAKE_SOURCE_DIR}/outline/src/*.cpp ${CMAKE_SOURCE_DIR}/outline/src/*.h)
foreach(t tst_outlinelayout tst_piecemasks)
  target_sources(${t} PRIVATE ${OUTLINE_LIBRARY_SOURCES})
  target_include_directories(${t} PRIVATE ${CMAKE_SOURCE_DIR}/outline/src)
  # The library's own classes need moc (the test's .moc file is made as for
  # every test).
  set_target_properties(${t} PROPERTIES AUTOMOC ON)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/${t}.cpp PROPERTIES SKIP_AUTOMOC ON)
endforeach()
