# tst_makebible runs the make-bible tool and reads the KJV.bdb it built.
if(TARGET tst_makebible AND TARGET make-bible)
  target_compile_definitions(tst_makebible PRIVATE
      CANTIVA_MAKE_BIBLE="$<TARGET_FILE:make-bible>")
  add_dependencies(tst_makebible make-bible kjv_bdb)
endif()

# The tool test runs the new-database tool and reads the default database.
if(TARGET tst_newdatabase AND TARGET default-database)
  add_dependencies(tst_newdatabase new-database default-database)
endif()
