# The converter's own parsers: RTF, HTML stripping, PowerPoint records, zip local headers,
# Excel BIFF records, the Word 6/95 font table, the XML internal subset scan, charset
# detection and conversion. The subset scan works on Qt's byte arrays, which the
# converter's text library does without: the target compiles it itself.
if(TARGET xdoc2txt_text)
    fendrik_add_fuzz_target(fuzz_xdoc2txt_text "${CMAKE_CURRENT_LIST_DIR}/fuzz_xdoc2txt_text.cpp"
        "${PROJECT_SOURCE_DIR}/xdoc2txt/xml_internal_subset.cpp")
    target_link_libraries(fuzz_xdoc2txt_text PRIVATE xdoc2txt_text Qt6::Core)
endif()
