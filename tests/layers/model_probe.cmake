# Compiles one probe file in a folder of the model (viewer/model/ or viewer/state/, as the model's
# sources see it) with the model's own compile command, taken from compile_commands.json, and
# checks the result.
#   cmake -DBUILD_DIR=<build> -DNAME=<probe name> -DFOLDER=model|state
#         -DINCLUDE=<"file" or <file>> -DEXPECT=compiles|fails|refused -P model_probe.cmake
# A probe expected to fail must fail because the included file is not found; one expected to be
# refused, because the file found is the guard's for a Qt module the core layers do not use.
# Neither for any other reason.
cmake_minimum_required(VERSION 3.25)

set(root ${BUILD_DIR}/include/quintara_model)
file(READ ${BUILD_DIR}/compile_commands.json commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
unset(command)
foreach(i RANGE ${last})
  string(JSON file GET "${commands}" ${i} file)
  string(FIND "${file}" "${root}/viewer/model/" at)
  if(at EQUAL 0 AND file MATCHES "\\.cpp$")
    string(JSON command GET "${commands}" ${i} command)
    string(JSON directory GET "${commands}" ${i} directory)
    break()
  endif()
endforeach()
if(NOT DEFINED command)
  message(FATAL_ERROR "no compile command of a model source in ${BUILD_DIR}/compile_commands.json")
endif()

# The object and its dependency file go elsewhere: they are named after the source's object.
if(NOT command MATCHES " -o ([^ ]+) ")
  message(FATAL_ERROR "no object named in: ${command}")
endif()
set(output ${CMAKE_MATCH_1})

set(probe ${root}/viewer/${FOLDER}/layer_probe_${NAME}.cpp)
set(object ${BUILD_DIR}/layer_probes/${NAME}.o)
file(MAKE_DIRECTORY ${BUILD_DIR}/layer_probes)
file(WRITE ${probe} "#include ${INCLUDE}\n")
string(REPLACE "${file}" "${probe}" command "${command}")
string(REPLACE "${output}" "${object}" command "${command}")
execute_process(COMMAND sh -c "${command}" WORKING_DIRECTORY ${directory}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE ${probe} ${object} ${object}.d)

message("${command}\n${out}${err}")
set(where "viewer/${FOLDER}/")
if(EXPECT STREQUAL "compiles")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "#include ${INCLUDE} does not compile in ${where}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "#include ${INCLUDE} compiles in ${where}")
elseif(EXPECT STREQUAL "fails")
  if(NOT err MATCHES "fatal error: [^\n]*: No such file or directory")
    message(FATAL_ERROR "#include ${INCLUDE} fails in ${where}, but not for a missing file")
  endif()
elseif(NOT err MATCHES "/include/qt_core_gui_only/[^\n]*error: #error [^\n]*use Qt Core and Gui only")
  message(FATAL_ERROR "#include ${INCLUDE} fails in ${where}, but not by the Qt module guard")
endif()
