# tst_bibletree also reads the KJV.bdb that the build lays into the program folder.
if(TARGET tst_bibletree AND TARGET kjv_bdb)
  add_dependencies(tst_bibletree kjv_bdb)
endif()
# tst_biblesearch counts and searches the KJV.bdb of the program folder.
if(TARGET tst_biblesearch AND TARGET kjv_bdb)
  add_dependencies(tst_biblesearch kjv_bdb)
endif()
