# tralvo_embed(<out_cpp> <input_file> <symbol>)
# Turns a file into a C++ source that defines
#   extern const unsigned char <symbol>[];  extern const std::size_t <symbol>_size;
# The bytes are copied as they are (no line-end or code-page conversion).
function(tralvo_embed out_cpp input symbol)
  add_custom_command(
    OUTPUT ${out_cpp}
    COMMAND ${CMAKE_COMMAND} -DIN=${input} -DOUT=${out_cpp} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
    COMMENT "Embedding ${input}"
    VERBATIM)
endfunction()
