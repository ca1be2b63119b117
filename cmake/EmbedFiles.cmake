# Embeds text or binary files into a target as a generated C++ source.
#
#   brindlemoor_embed_files(<target>
#       OUTPUT   <generated .cpp>
#       FUNCTION <ns>::<name>          e.g. quillfen::language::detail::embeddedLanguageTables
#       FILES    <file>...)
#
# The generated source defines
#   std::span<const std::pair<std::string_view, std::string_view>> <ns>::<name>();
# which lists, sorted by name, one (name, contents) pair per file; the name is the file's name
# without its extension. The contents are the file's bytes exactly (no terminating NUL counted).
# The source is written again at build time whenever one of the files (or this script) changes.
#
# The same file runs in script mode (cmake -P) to do the writing.

if(CMAKE_SCRIPT_MODE_FILE)
  # ---- Script mode: EMBED_OUTPUT, EMBED_FUNCTION and EMBED_FILES ("|"-separated) are given.
  string(REPLACE "|" ";" files "${EMBED_FILES}")
  list(FILTER files EXCLUDE REGEX "^$")
  list(SORT files)

  string(REGEX MATCH "^(.*)::([A-Za-z_][A-Za-z0-9_]*)$" matched "${EMBED_FUNCTION}")
  if(NOT matched)
    message(FATAL_ERROR "EmbedFiles: FUNCTION must be a qualified name like ns::name, got '${EMBED_FUNCTION}'")
  endif()
  set(ns "${CMAKE_MATCH_1}")
  set(fn "${CMAKE_MATCH_2}")

  set(decl "std::span<const std::pair<std::string_view, std::string_view>> ${fn}()")
  set(out "// Generated at build time by cmake/EmbedFiles.cmake; edits are overwritten.\n")
  string(APPEND out "#include <span>\n#include <string_view>\n#include <utility>\n\n")
  string(APPEND out "namespace ${ns} {\n${decl};\n}  // namespace ${ns}\n\n")
  string(APPEND out "namespace {\n")

  set(entries "")
  set(index 0)
  foreach(f IN LISTS files)
    get_filename_component(stem "${f}" NAME_WE)
    file(READ "${f}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    # Sixteen bytes per line, each as 0xNN; a trailing 0 keeps the array non-empty.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REPEAT "0x[0-9a-f][0-9a-f]," 16 sixteen)
    string(REGEX REPLACE "(${sixteen})" "\\1\n    " bytes "${bytes}")
    string(APPEND out "// ${stem}: ${size} bytes\n")
    string(APPEND out "const unsigned char kData${index}[] = {\n    ${bytes}0x00};\n")
    string(APPEND entries "    {\"${stem}\", std::string_view(reinterpret_cast<const char*>(kData${index}), ${size})},\n")
    math(EXPR index "${index} + 1")
  endforeach()

  if(index EQUAL 0)
    string(APPEND out "}  // namespace\n\n")
    string(APPEND out "std::span<const std::pair<std::string_view, std::string_view>> ${ns}::${fn}() {\n")
    string(APPEND out "  return {};\n}\n")
  else()
    string(APPEND out "const std::pair<std::string_view, std::string_view> kFiles[] = {\n${entries}};\n")
    string(APPEND out "}  // namespace\n\n")
    string(APPEND out "std::span<const std::pair<std::string_view, std::string_view>> ${ns}::${fn}() {\n")
    string(APPEND out "  return kFiles;\n}\n")
  endif()

  file(WRITE "${EMBED_OUTPUT}.tmp" "${out}")
  file(RENAME "${EMBED_OUTPUT}.tmp" "${EMBED_OUTPUT}")
  return()
endif()

# ---- Configure mode: the function that sets up the generation.
function(brindlemoor_embed_files target)
  cmake_parse_arguments(PARSE_ARGV 1 EMBED "" "OUTPUT;FUNCTION" "FILES")
  if(NOT EMBED_OUTPUT OR NOT EMBED_FUNCTION)
    message(FATAL_ERROR "brindlemoor_embed_files: OUTPUT and FUNCTION are required")
  endif()
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  list(JOIN EMBED_FILES "|" joined)
  get_filename_component(outputDir "${EMBED_OUTPUT}" DIRECTORY)
  file(MAKE_DIRECTORY "${outputDir}")
  add_custom_command(
    OUTPUT "${EMBED_OUTPUT}"
    COMMAND "${CMAKE_COMMAND}" "-DEMBED_OUTPUT=${EMBED_OUTPUT}" "-DEMBED_FUNCTION=${EMBED_FUNCTION}"
            "-DEMBED_FILES=${joined}" -P "${script}"
    DEPENDS ${EMBED_FILES} "${script}"
    COMMENT "Embedding ${EMBED_FUNCTION}"
    VERBATIM)
  target_sources(${target} PRIVATE "${EMBED_OUTPUT}")
endfunction()
