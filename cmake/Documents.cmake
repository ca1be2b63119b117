# The content pipeline: document descriptions (documents/README.md) -> generated document classes
# and asset packages; sound-bank descriptions -> generated sound-bank classes.
#
#   brindlemoor_documents(<target>
#       DESCRIPTIONS <file.xml>...   document descriptions (root <document>) and sound-bank
#                                    descriptions (root <soundbank>); style files (root <styles>)
#                                    in the list are passed over
#       DATA_DIR <dir>               where the packages are written (<dir>/<package>)
#       [LIBRARY <styles.xml>...])   the art library every description sees
#
# For each description, docgen writes <build>/generated/<target>/<Name>.{h,cpp}; they are compiled
# into the static library <target>, with <target>/DocumentTable.h (namespace <target>: table() and
# find(name), every document's name, package, size, builder counts and factory; banks() and
# findBank(name), every sound bank's name, recordings and factory). Users include
# "<target>/<Name>.h". A sound bank has no package: it only gives its class. For each package named by the descriptions, artgen writes <dir>/<package>
# (or <dir>/<package>.qep). Each output is made again only when what it is made from changes: a
# class when its description (or docgen) does, a package when one of its descriptions, a style file
# they include, the art library (or artgen) does. Building the library builds its packages too, and
# <TARGET>_DATA_DIR (the target's name in capitals) tells its users where they are.
#
# The package and format of each description (a bank's namespace) are read here at configure time;
# an edit of a description therefore runs the configure step again.

function(brindlemoor_documents target)
  cmake_parse_arguments(PARSE_ARGV 1 DOC "" "DATA_DIR" "DESCRIPTIONS;LIBRARY")
  if(NOT DOC_DATA_DIR)
    message(FATAL_ERROR "brindlemoor_documents: DATA_DIR is required")
  endif()
  set(genRoot "${CMAKE_BINARY_DIR}/generated")
  set(genDir "${genRoot}/${target}")
  file(MAKE_DIRECTORY "${genDir}")

  set(sources "")
  set(names "")
  set(banks "")
  set(packages "")
  list(SORT DOC_DESCRIPTIONS)
  foreach(desc IN LISTS DOC_DESCRIPTIONS)
    file(READ "${desc}" text)
    string(REGEX MATCH "<soundbank([ \t\r\n][^>]*)?>" bankHead "${text}")
    if(bankHead)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${desc}")
      get_filename_component(name "${desc}" NAME_WE)
      string(REGEX MATCH "namespace=\"([^\"]*)\"" matched "${bankHead}")
      set(qualified "${name}")
      if(matched)
        set(qualified "${CMAKE_MATCH_1}::${name}")
      endif()
      add_custom_command(
        OUTPUT "${genDir}/${name}.h" "${genDir}/${name}.cpp"
        COMMAND docgen --out "${genDir}" "${desc}"
        DEPENDS "${desc}" docgen
        COMMENT "Generating sound bank ${name}"
        VERBATIM)
      list(APPEND sources "${genDir}/${name}.cpp" "${genDir}/${name}.h")
      list(APPEND banks "${name}")
      set(bank_${name}_class "${qualified}")
      continue()
    endif()
    string(REGEX MATCH "<document[ \t\r\n][^>]*>" head "${text}")
    if(NOT head)
      if(text MATCHES "<styles[ \t\r\n>]")
        continue()
      endif()
      message(FATAL_ERROR "${desc}: neither a document description (<document>), a sound bank (<soundbank>) nor a style file (<styles>)")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${desc}")
    get_filename_component(name "${desc}" NAME_WE)
    string(REGEX MATCH "package=\"([^\"]*)\"" matched "${head}")
    set(package "${CMAKE_MATCH_1}")
    if(NOT package)
      message(FATAL_ERROR "${desc}: <document> needs a 'package'")
    endif()
    set(qep OFF)
    if(head MATCHES "format=\"qep\"")
      set(qep ON)
    endif()

    add_custom_command(
      OUTPUT "${genDir}/${name}.h" "${genDir}/${name}.cpp"
      COMMAND docgen --out "${genDir}" "${desc}"
      DEPENDS "${desc}" docgen
      COMMENT "Generating document ${name}"
      VERBATIM)
    list(APPEND sources "${genDir}/${name}.cpp" "${genDir}/${name}.h")
    list(APPEND names "${name}")

    string(MAKE_C_IDENTIFIER "${package}" key)
    if(NOT "${key}" IN_LIST packages)
      list(APPEND packages "${key}")
      set(pkg_${key}_name "${package}")
      set(pkg_${key}_files "")
      set(pkg_${key}_qep ${qep})
    endif()
    list(APPEND pkg_${key}_files "${desc}")
  endforeach()

  # One artgen run per package.
  set(packageOutputs "")
  set(libraryArgs "")
  foreach(lib IN LISTS DOC_LIBRARY)
    list(APPEND libraryArgs --library "${lib}")
  endforeach()
  foreach(key IN LISTS packages)
    set(package "${pkg_${key}_name}")
    set(output "${DOC_DATA_DIR}/${package}")
    if(pkg_${key}_qep)
      set(output "${output}.qep")
    endif()
    set(depfile "${CMAKE_CURRENT_BINARY_DIR}/${target}_art/${key}.d")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/${target}_art"
      COMMAND artgen --data "${DOC_DATA_DIR}" --package "${package}" ${libraryArgs} --depfile "${depfile}"
              ${pkg_${key}_files}
      DEPENDS ${pkg_${key}_files} ${DOC_LIBRARY} artgen
      DEPFILE "${depfile}"
      COMMENT "Drawing package ${package}"
      VERBATIM)
    list(APPEND packageOutputs "${output}")
  endforeach()
  add_custom_target(${target}_packages ALL DEPENDS ${packageOutputs})
  # The classes are generated by a target of their own, so that generating them waits for nothing
  # but docgen (the library that compiles them waits for quillfen).
  add_custom_target(${target}_sources DEPENDS ${sources})

  # The table of the library's documents and sound banks.
  set(includes "")
  set(entries "")
  foreach(name IN LISTS names)
    string(APPEND includes "#include \"${target}/${name}.h\"\n")
    string(APPEND entries "    docgen::infoOf<${name}>(),\n")
  endforeach()
  set(bankEntries "")
  foreach(name IN LISTS banks)
    string(APPEND includes "#include \"${target}/${name}.h\"\n")
    string(APPEND bankEntries "    docgen::bankInfoOf<${bank_${name}_class}>(),\n")
  endforeach()
  set(body "")
  if(names)
    set(body "namespace {\nconst docgen::DocumentInfo kTable[] = {\n${entries}};\n}  // namespace\n\n")
    string(APPEND body "std::span<const docgen::DocumentInfo> ${target}::table() { return kTable; }\n")
  else()
    string(APPEND body "std::span<const docgen::DocumentInfo> ${target}::table() { return {}; }\n")
  endif()
  if(banks)
    string(APPEND body "\nnamespace {\nconst docgen::BankInfo kBanks[] = {\n${bankEntries}};\n}  // namespace\n\n")
    string(APPEND body "std::span<const docgen::BankInfo> ${target}::banks() { return kBanks; }\n")
  else()
    string(APPEND body "\nstd::span<const docgen::BankInfo> ${target}::banks() { return {}; }\n")
  endif()
  file(GENERATE OUTPUT "${genDir}/DocumentTable.h" CONTENT
"// Generated by cmake/Documents.cmake: the documents of the library ${target}.
#pragma once
#include <span>
#include <string_view>

#include \"docgen/GeneratedBank.h\"
#include \"docgen/GeneratedDocument.h\"

namespace ${target} {
std::span<const docgen::DocumentInfo> table();
// The document named name, or nullptr.
const docgen::DocumentInfo* find(std::string_view name);
// The sound banks, in the order of their description files.
std::span<const docgen::BankInfo> banks();
// The sound bank whose class is named name (unqualified), or nullptr.
const docgen::BankInfo* findBank(std::string_view name);
}  // namespace ${target}
")
  file(GENERATE OUTPUT "${genDir}/DocumentTable.cpp" CONTENT
"// Generated by cmake/Documents.cmake: the documents of the library ${target}.
#include \"${target}/DocumentTable.h\"

${includes}
${body}
const docgen::DocumentInfo* ${target}::find(std::string_view name) {
  for (const docgen::DocumentInfo& info : table())
    if (info.name == name) return &info;
  return nullptr;
}

const docgen::BankInfo* ${target}::findBank(std::string_view name) {
  for (const docgen::BankInfo& info : banks())
    if (info.name == name) return &info;
  return nullptr;
}
")

  add_library(${target} STATIC ${sources} "${genDir}/DocumentTable.cpp" "${genDir}/DocumentTable.h")
  # "<target>/<Name>.h" and plain "<Name>.h" both find a generated class.
  target_include_directories(${target} PUBLIC "${genRoot}" "${genDir}")
  target_link_libraries(${target} PUBLIC quillfen docgen_support)
  string(TOUPPER "${target}" upper)
  target_compile_definitions(${target} INTERFACE "${upper}_DATA_DIR=\"${DOC_DATA_DIR}\"")
  add_dependencies(${target} ${target}_sources ${target}_packages)
endfunction()

# ---------------------------------------------------------------------------
# The generators, the game's documents and the sample.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools/docgen ${CMAKE_BINARY_DIR}/tools/docgen)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools/artgen ${CMAKE_BINARY_DIR}/tools/artgen)

set(BRINDLEMOOR_ART_LIBRARY "")
file(GLOB BRINDLEMOOR_ART_LIBRARY CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/artgen/library/*.xml)

file(GLOB_RECURSE game_descriptions CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/documents/*.xml)
list(FILTER game_descriptions EXCLUDE REGEX "/documents/samples/")
brindlemoor_documents(documents DESCRIPTIONS ${game_descriptions} DATA_DIR ${CMAKE_BINARY_DIR}/Data
                      LIBRARY ${BRINDLEMOOR_ART_LIBRARY})

file(GLOB sample_descriptions CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/documents/samples/*.xml)
brindlemoor_documents(sample_documents DESCRIPTIONS ${sample_descriptions} DATA_DIR ${CMAKE_BINARY_DIR}/sample-data
                      LIBRARY ${BRINDLEMOOR_ART_LIBRARY})

# The tool tests run the generators themselves.
if(TARGET test_tools)
  target_compile_definitions(test_tools PRIVATE DOCGEN_PATH="$<TARGET_FILE:docgen>" ARTGEN_PATH="$<TARGET_FILE:artgen>"
                             ART_LIBRARY_DIR="${CMAKE_SOURCE_DIR}/tools/artgen/library"
                             SAMPLES_DIR="${CMAKE_SOURCE_DIR}/documents/samples")
  add_dependencies(test_tools docgen artgen)
endif()
