# The tool test runs the new-database tool and reads the default database.
if(TARGET tst_newdatabase AND TARGET default-database)
  add_dependencies(tst_newdatabase new-database default-database)
endif()
