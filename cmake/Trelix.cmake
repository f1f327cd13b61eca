# Shared build helpers.

set(TRELIX_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# trelix_sources(<var> <path>...): every source under each folder (or the
# file itself), leaving out tests/ folders.
function(trelix_sources var)
  set(todas)
  foreach(caminho ${ARGN})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${caminho})
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${caminho}/*.cpp ${CMAKE_SOURCE_DIR}/${caminho}/*.h
           ${CMAKE_SOURCE_DIR}/${caminho}/*.qrc)
      list(FILTER srcs EXCLUDE REGEX "/tests/")
      list(APPEND todas ${srcs})
    elseif(EXISTS ${CMAKE_SOURCE_DIR}/${caminho})
      list(APPEND todas ${CMAKE_SOURCE_DIR}/${caminho})
    endif()
  endforeach()
  set(${var} ${todas} PARENT_SCOPE)
endfunction()

# trelix_library(<name> <dir> [EXCLUDE <path>...]): a static library from
# every source under <dir>, leaving out the tests/ folders, the data layer's
# paths (TRELIX_DADOS) and the paths given (folders or files that belong to
# another library).
function(trelix_library name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  foreach(fora ${TRELIX_DADOS} ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${fora}(/|$)")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TRELIX_WARNINGS})
endfunction()

# The tests see only the fonts of a new machine and those the install script
# brings (scripts/fontes-teste.sh), so that they lay reports and windows out
# the same wherever they run.
set(TRELIX_FONTCONFIG ${CMAKE_BINARY_DIR}/fontconfig/fonts.conf)
execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fontes-teste.sh ${TRELIX_FONTCONFIG} RESULT_VARIABLE fontes_ok)
if(NOT fontes_ok EQUAL 0)
  message(FATAL_ERROR "scripts/fontes-teste.sh failed: the tests' font configuration could not be written")
endif()

# trelix_tests(<dir> <libs...>): one test program per <dir>/tests/tst_*.cpp
# file, linked to the given libraries (a test-support library among them).
# Programs named <dir>/tests/xcb_*.cpp run on a private X display at
# 1366x768 with the xcb platform (scripts/xcb-teste.sh): what the offscreen
# platform hides (focus, window sizes, looks, signals) is tested there.
# Every program copies its databases from the templates the modelos_banco
# test makes once per run in TRELIX_MODELOS_BANCO (testsupport/modelobanco.h).
# Every program's main is testsupport/principalteste.h's: an exception ends
# only its own case (data row), and a program that skipped a case and failed
# none is reported by ctest as skipped, never as passed.
set(TRELIX_MODELOS_BANCO ${CMAKE_BINARY_DIR}/modelosbanco)
function(trelix_tests dir)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/tests/tst_*.cpp ${dir}/tests/xcb_*.cpp)
  foreach(src ${tests})
    get_filename_component(tname ${src} NAME_WE)
    set_property(GLOBAL APPEND PROPERTY TRELIX_TESTES ${tname})
    add_executable(${tname} ${src})
    target_link_libraries(${tname} PRIVATE ${ARGN} principalteste Qt6::Test)
    target_compile_options(${tname} PRIVATE ${TRELIX_WARNINGS} -include ${CMAKE_SOURCE_DIR}/testsupport/principalteste.h)
    set(ambiente "TRELIX_SOURCE_DIR=${CMAKE_SOURCE_DIR};FONTCONFIG_FILE=${TRELIX_FONTCONFIG}")
    string(APPEND ambiente ";TRELIX_MODELOS_BANCO=${TRELIX_MODELOS_BANCO}")
    if(tname MATCHES "^xcb_")
      add_test(NAME ${tname} COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/xcb-teste.sh $<TARGET_FILE:${tname}>)
      set_tests_properties(${tname} PROPERTIES ENVIRONMENT "${ambiente}" TIMEOUT 900)
    else()
      add_test(NAME ${tname} COMMAND ${tname})
      set_tests_properties(${tname} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ambiente}" TIMEOUT 900)
    endif()
    set_tests_properties(${tname} PROPERTIES SKIP_REGULAR_EXPRESSION "TRELIX: caso\\(s\\) pulado\\(s\\)"
                                             FIXTURES_REQUIRED modelos_banco)
  endforeach()
endfunction()

# trelix_escreve_fontes(<file> <target>...): the arguments of the check
# fontes_nas_bibliotecas (tools/camadas), written into <file>: the folders
# whose sources the targets build between them, the folders of test programs,
# the tests registered by trelix_tests, and each target's sources.
function(trelix_escreve_fontes arquivo)
  set(fontes --pastas core registries cattle app --pastas-testes core registries cattle app tools testsupport fuzz)
  get_property(testes GLOBAL PROPERTY TRELIX_TESTES)
  list(APPEND fontes --testes ${testes})
  foreach(alvo ${ARGN})
    get_target_property(lista ${alvo} SOURCES)
    get_target_property(pasta ${alvo} SOURCE_DIR)
    list(APPEND fontes --biblioteca=${alvo})
    foreach(fonte ${lista})
      if(NOT IS_ABSOLUTE ${fonte})
        set(fonte ${pasta}/${fonte})
      endif()
      list(APPEND fontes ${fonte})
    endforeach()
  endforeach()
  list(JOIN fontes "\n" fontes)
  file(WRITE ${arquivo} "${fontes}\n")
endfunction()
