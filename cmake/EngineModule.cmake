# One engine-style module: Public/ headers for other modules, Private/ sources, Tests/ and Benchmarks/.
# Modules with REFLECTED get their registration and exec thunks generated from the markup in their
# Public headers by the header tool; the generated files live only in the build tree.

set(ZIRN_HEADER_TOOL ${CMAKE_SOURCE_DIR}/Engine/Source/Programs/HeaderTool/HeaderTool.py)
set(ZIRN_WARNINGS -Wall -Wextra -Werror)

function(zirn_module NAME)
  cmake_parse_arguments(M "REFLECTED" "DIR;PACKAGE" "DEPS;EXTERNAL;TEST_DEPS;TEST_LINK;REFLECT_HEADERS" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE PRIVATE_SOURCES CONFIGURE_DEPENDS ${M_DIR}/Private/*.cpp)
  file(GLOB_RECURSE PUBLIC_HEADERS CONFIGURE_DEPENDS ${M_DIR}/Public/*.h)
  set(GEN_SOURCES)
  set(GEN_DIR ${CMAKE_BINARY_DIR}/Generated/${NAME})
  if(M_REFLECTED)
    set(MARKED_HEADERS ${M_REFLECT_HEADERS})
    foreach(H ${PUBLIC_HEADERS})
      file(STRINGS ${H} MARKS REGEX "^[ \t]*(UCLASS|USTRUCT|UENUM)\\(")
      if(MARKS)
        list(APPEND MARKED_HEADERS ${H})
      endif()
    endforeach()
    set(GEN_OUTPUTS ${GEN_DIR}/Src/${NAME}.init.gen.cpp)
    foreach(H ${MARKED_HEADERS})
      get_filename_component(BASE ${H} NAME_WE)
      list(APPEND GEN_OUTPUTS ${GEN_DIR}/Inc/${BASE}.generated.h ${GEN_DIR}/Src/${BASE}.gen.cpp)
      list(APPEND GEN_SOURCES ${GEN_DIR}/Src/${BASE}.gen.cpp)
    endforeach()
    if(NOT M_PACKAGE)
      set(M_PACKAGE /Script/${NAME})
    endif()
    add_custom_command(
      OUTPUT ${GEN_OUTPUTS}
      COMMAND ${Python3_EXECUTABLE} ${ZIRN_HEADER_TOOL} --module ${NAME} --package ${M_PACKAGE}
              --out ${GEN_DIR} ${MARKED_HEADERS}
      DEPENDS ${MARKED_HEADERS} ${ZIRN_HEADER_TOOL}
      COMMENT "Generating reflection for ${NAME}"
      VERBATIM)
    # The module-wide registration unit comes first so its static registration runs before the
    # module's own (the generated unit registers classes, then the module registers itself).
    list(PREPEND GEN_SOURCES ${GEN_DIR}/Src/${NAME}.init.gen.cpp)
  endif()
  add_library(${NAME} STATIC ${GEN_SOURCES} ${PRIVATE_SOURCES})
  target_include_directories(${NAME} PUBLIC ${M_DIR}/Public PRIVATE ${M_DIR}/Private)
  if(M_REFLECTED)
    target_include_directories(${NAME} PUBLIC ${GEN_DIR}/Inc)
  endif()
  target_link_libraries(${NAME} PUBLIC ${M_DEPS} ${M_EXTERNAL})
  # Executables link every module they use whole, once each (see zirn_link_modules).
  set(CLOSURE)
  foreach(D ${M_DEPS})
    get_property(DEP_CLOSURE GLOBAL PROPERTY ZIRN_CLOSURE_${D})
    list(APPEND CLOSURE ${DEP_CLOSURE})
  endforeach()
  list(APPEND CLOSURE ${NAME})
  list(REMOVE_DUPLICATES CLOSURE)
  set_property(GLOBAL PROPERTY ZIRN_CLOSURE_${NAME} ${CLOSURE})
  target_compile_options(${NAME} PRIVATE ${ZIRN_WARNINGS})
  set_target_properties(${NAME} PROPERTIES LINKER_LANGUAGE CXX)

  file(GLOB TEST_SOURCES CONFIGURE_DEPENDS ${M_DIR}/Tests/*.cpp)
  if(TEST_SOURCES)
    if(NOT M_TEST_LINK)
      set(M_TEST_LINK ${NAME} ${M_TEST_DEPS})
    endif()
    zirn_test(${NAME}Tests SOURCES ${TEST_SOURCES} DEPS ${M_TEST_LINK})
  endif()
  file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${M_DIR}/Benchmarks/*.cpp)
  if(BENCH_SOURCES AND ZIRN_BENCHMARKS)
    add_executable(${NAME}Benchmarks ${BENCH_SOURCES})
    zirn_link_modules(${NAME}Benchmarks ${NAME} ${M_TEST_DEPS})
    target_link_libraries(${NAME}Benchmarks PRIVATE benchmark::benchmark)
    target_compile_options(${NAME}Benchmarks PRIVATE ${ZIRN_WARNINGS})
  endif()
endfunction()

# A test executable. Modules register themselves from static initialisers, so every module is linked
# whole: nothing may be dropped for being unreferenced.
function(zirn_test NAME)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${NAME} ${T_SOURCES})
  zirn_link_modules(${NAME} ${T_DEPS})
  target_link_libraries(${NAME} PRIVATE ZirnTestMain GTest::gtest GTest::gmock)
  target_compile_options(${NAME} PRIVATE ${ZIRN_WARNINGS})
  gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Links an executable against modules and everything they depend on. Modules register themselves
# from static initialisers, so each is linked whole (nothing dropped for being unreferenced) and
# exactly once; dependencies come first, which is the order their registrations run in.
function(zirn_link_modules TARGET)
  set(ALL)
  foreach(D ${ARGN})
    get_property(DEP_CLOSURE GLOBAL PROPERTY ZIRN_CLOSURE_${D})
    if(NOT DEP_CLOSURE)
      set(DEP_CLOSURE ${D})
    endif()
    list(APPEND ALL ${DEP_CLOSURE})
  endforeach()
  list(REMOVE_DUPLICATES ALL)
  set(FILES)
  foreach(D ${ALL})
    list(APPEND FILES "$<TARGET_FILE:${D}>")
  endforeach()
  target_link_libraries(${TARGET} PRIVATE -Wl,--whole-archive ${FILES} -Wl,--no-whole-archive ${ALL})
endfunction()
