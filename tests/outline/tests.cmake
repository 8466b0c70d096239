# The Outline tests load build/Cantiva/libOutline.so and run the register
# tool; each test registers into a class registry of its own.
file(GLOB OUTLINE_TESTS ${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp)
foreach(t ${OUTLINE_TESTS})
  get_filename_component(name ${t} NAME_WE)
  add_dependencies(${name} Outline outline-register)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "CANTIVA_OUTLINE_REGISTER=$<TARGET_FILE:outline-register>")
endforeach()

# The layout and mask tests look inside the control, so they build its code
# in: compiled once for both, as the library is (the build type's options,
# not the tests' own), its classes moc'ed as the library's are.
file(GLOB OUTLINE_LIBRARY_SOURCES ${CMAKE_SOURCE_DIR}/outline/src/*.cpp ${CMAKE_SOURCE_DIR}/outline/src/*.h)
add_library(outline_testcode OBJECT ${OUTLINE_LIBRARY_SOURCES})
set_target_properties(outline_testcode PROPERTIES AUTOMOC ON)
target_include_directories(outline_testcode PUBLIC ${CMAKE_SOURCE_DIR}/outline/src ${CMAKE_SOURCE_DIR}/outline/include)
target_link_libraries(outline_testcode PUBLIC Qt6::Widgets ${CMAKE_DL_LIBS})
foreach(t tst_outlinelayout tst_piecemasks)
  target_link_libraries(${t} PRIVATE outline_testcode)
endforeach()
