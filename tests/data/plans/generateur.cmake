# The plan generator (README.md beside it), built only when asked for.
if(TARGET korv_programme AND TARGET korv_testsupport)
  add_executable(generer_plans EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/generer_plans.cpp)
  target_link_libraries(generer_plans PRIVATE korv_programme korv_testsupport)
  target_include_directories(generer_plans PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endif()
