/*
 * Sets up the command words and supplies CMake's own tokens to the listed-word parser. parseLine
 * passes each line to the shared parseListedLine, and scanLanguageToken deals with strings and
 * variable references. It takes the input and output positions by reference, so what it copies
 * moves both on for its caller.
 */
#include "CodeEditCMakeParser.h"

CodeEditCMakeParser::CodeEditCMakeParser()
{
    keywordList1 << QStringList{
        "add_custom_command", "add_custom_target", "add_definitions", "add_dependencies", "add_executable",
        "add_library", "add_subdirectory", "add_test", "aux_source_directory", "break", "build_command",
        "cmake_host_system_information", "cmake_minimum_required", "cmake_parse_arguments", "cmake_policy",
        "configure_file", "continue", "create_test_sourcelist", "ctest_build", "ctest_configure", "ctest_coverage",
        "ctest_empty_binary_directory", "ctest_memcheck", "ctest_read_custom_files", "ctest_run_script",
        "ctest_sleep", "ctest_start", "ctest_submit", "ctest_test", "ctest_update", "ctest_upload",
        "define_property", "enable_language", "enable_testing", "endfunction", "endmacro", "execute_process",
        "export", "file", "find_file", "find_library", "find_package", "find_path", "find_program", "fltk_wrap_ui",
        "function", "get_cmake_property", "get_directory_property", "get_filename_component", "get_property",
        "get_source_file_property", "get_target_property", "get_test_property", "include", "include_directories",
        "include_external_msproject", "include_guard", "include_regular_expression", "install", "link_directories",
        "list", "load_cache", "load_command", "macro", "mark_as_advanced", "math", "message", "option", "project",
        "qt_wrap_cpp", "qt_wrap_ui", "remove_definitions", "return", "separate_arguments", "set",
        "set_directory_properties", "set_property", "set_source_files_properties", "set_target_properties",
        "set_tests_properties", "site_name", "source_group", "string", "target_compile_definitions",
        "target_compile_features", "target_compile_options", "target_include_directories", "target_link_libraries",
        "target_sources", "try_compile", "try_run", "unset", "variable_watch", "build_name", "exec_program",
        "export_library_dependencies", "install_files", "install_programs", "install_targets", "link_libraries",
        "make_directory", "output_required_files", "remove", "subdir_depends", "subdirs", "use_mangled_mesa",
        "utility_source", "variable_requires", "write_file", "else", "elseif", "endif", "if", "endforeach",
        "endwhile", "foreach", "while"
    };
}

ushort *CodeEditCMakeParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &)
{
    // The ParseLineInfo argument is not used, so fold and brace counts stay as the caller set
    // them.
    return parseListedLine(text, output);
}

CodeEditListedWordParser::TokenScan CodeEditCMakeParser::scanLanguageToken(const ushort *&in, ushort *&out)
{
    // A string may run to the end of the line, so endedLine is asked before choosing between
    // LineEnded and Scanned.
    if (scanString(in, out, '"', '\\'))
        return endedLine(in, out) ? LineEnded : Scanned;
    if (in[0] != '$' || in[1] != '{')
        return NoToken;
    // A variable reference, nested ones inside it, to its closing brace or the line's end.
    setStyleIfChanged(out, ControlClass);
    *out++ = *in++;
    *out++ = *in++;
    // Counts the braces opened after the leading "${". In "${A${B}}" the inner "{" raises depth to
    // 1, the first "}" lowers it to 0, and the second finds 0 and ends the reference. Each
    // character is copied before it is tested, so the closing brace gets the same class.
    int depth = 0;
    while (*in) {
        const ushort c = *in;
        *out++ = *in++;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth == 0)
                break;
            --depth;
        }
    }
    // Reached with or without a closing brace, so an open reference leaves nothing in state.
    state = 0;
    return Scanned;
}
