# The value texts, once per host family. The parsers read the GUI kit's text-edit control;
# GetValue exists only in the VST builds (selected by the engine's ZK_BUILD_VST).
function(zk_add_valuetexts name engine gui)
  add_library(${name} STATIC ${CMAKE_CURRENT_SOURCE_DIR}/ValueTexts.cpp)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${engine} ${gui})
endfunction()

zk_add_valuetexts(zk_valuetexts zk_engine zk_gui)
zk_add_valuetexts(zk_valuetexts_dae zk_engine_dae zk_gui_dae)
