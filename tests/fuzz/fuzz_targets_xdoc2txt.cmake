# The converter's own parsers: RTF, HTML stripping, PowerPoint records, zip local headers,
# Excel BIFF records, charset detection and conversion.
if(TARGET xdoc2txt_text)
    fendrik_add_fuzz_target(fuzz_xdoc2txt_text "${CMAKE_CURRENT_LIST_DIR}/fuzz_xdoc2txt_text.cpp")
    target_link_libraries(fuzz_xdoc2txt_text PRIVATE xdoc2txt_text)
endif()
