# suite_add_library(NAME DIR DEPS...): a static library of every .cpp in DIR.
function(suite_add_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE suite_options)
endfunction()

# suite_add_program(NAME DIR): one executable of a program folder; its main.cpp
# is the entry point, the rest of the folder is a library the tests link too.
function(suite_add_program name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(NOT sources OR NOT EXISTS ${dir}/main.cpp)
    message(STATUS "${name}: not built yet")
    return()
  endif()
  add_library(${name}_lib STATIC ${sources})
  target_include_directories(${name}_lib PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_lib PUBLIC suite_app PRIVATE suite_options)
  add_executable(${name} ${dir}/main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib suite_allocator suite_options)
  # The window module, loaded for --window, finds the shared layer in the program.
  if(TARGET suite_window_module)
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
    set(whole)
    foreach(library IN LISTS SUITE_WINDOW_LAYER)
      list(APPEND whole $<TARGET_FILE:${library}>)
    endforeach()
    target_link_options(${name} PRIVATE LINKER:--whole-archive ${whole} LINKER:--no-whole-archive)
  endif()
endfunction()

# suite_add_test(NAME DIR LIBS...): one GoogleTest executable of every .cpp in DIR.
function(suite_add_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main suite_options)
  target_compile_definitions(${name} PRIVATE SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# suite_embed_file(TARGET FILE NAMESPACE NAME): the bytes of the data file FILE (relative
# to the current source folder) compiled into TARGET as `extern const std::string_view
# NAMESPACE::NAME`, regenerated whenever the file changes.
function(suite_embed_file target file namespace name)
  get_filename_component(input ${file} ABSOLUTE)
  get_filename_component(stem ${file} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${target}_${stem}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DNAMESPACE=${namespace} -DNAME=${name}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
