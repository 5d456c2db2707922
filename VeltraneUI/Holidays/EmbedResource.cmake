# Writes a C++ source that returns the bytes of a file as a std::string_view.
# Usage: cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DFUNCTION=<qualified name> -DHEADER=<include> -P EmbedResource.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){24})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp
"// Generated from ${INPUT} by EmbedResource.cmake; do not edit.\n"
"#include \"${HEADER}\"\n\n"
"namespace {\nconstexpr char bytes[] = {\n${bytes}'\\0'};\n}\n\n"
"std::string_view ${FUNCTION}() noexcept\n{\n    return {bytes, ${size}};\n}\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
