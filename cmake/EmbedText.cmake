# Turns a text file into a C++ source defining tabulon::SampleScript().
file(READ ${INPUT} CONTENT HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," BYTES "${CONTENT}")
file(WRITE ${OUTPUT}
  "#include <string_view>\nnamespace tabulon {\nstatic const unsigned char kSample[] = {${BYTES}0x00};\n"
  "std::string_view SampleScript() { return {reinterpret_cast<const char*>(kSample), sizeof(kSample) - 1}; }\n}\n")
