# tst_makebible runs the make-bible tool and reads the KJV.bdb it built.
if(TARGET tst_makebible AND TARGET make-bible)
  target_compile_definitions(tst_makebible PRIVATE
      CANTIVA_MAKE_BIBLE="$<TARGET_FILE:make-bible>")
  add_dependencies(tst_makebible make-bible kjv_bdb)
endif()

# The tool test runs the new-database tool the way the build makes the
# program folder's default database, in folders of its own.
if(TARGET tst_newdatabase AND TARGET new-database)
  get_property(_default_db_args GLOBAL PROPERTY CANTIVA_DEFAULT_DB_ARGS)
  string(REPLACE ";" "|" _default_db_args "${_default_db_args}")
  target_compile_definitions(tst_newdatabase PRIVATE
      CANTIVA_NEW_DATABASE="$<TARGET_FILE:new-database>"
      CANTIVA_DEFAULT_DB_ARGS="${_default_db_args}")
  add_dependencies(tst_newdatabase new-database)
endif()

# tst_threadlocalexit runs a small process that loads a library at run time
# and keeps memory in the library's thread-local variables, then ends.
if(TARGET tst_threadlocalexit)
  add_library(threadlocal-holder MODULE ${CMAKE_CURRENT_LIST_DIR}/threadlocal/holder.cpp)
  add_executable(threadlocal-exit ${CMAKE_CURRENT_LIST_DIR}/threadlocal/exit.cpp)
  target_link_libraries(threadlocal-exit PRIVATE ${CMAKE_DL_LIBS})
  target_compile_definitions(tst_threadlocalexit PRIVATE
      CANTIVA_THREAD_LOCAL_EXIT="$<TARGET_FILE:threadlocal-exit>"
      CANTIVA_THREAD_LOCAL_HOLDER="$<TARGET_FILE:threadlocal-holder>")
  add_dependencies(tst_threadlocalexit threadlocal-exit threadlocal-holder)
endif()
