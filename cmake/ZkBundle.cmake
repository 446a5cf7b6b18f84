# zk_add_bundle(<target> VST|DAE [RESOURCES] <sources>...): a loadable plug-in library of either
# kind. It exports the kind's entry points and nothing else (VST: VSTPluginMain; DAE:
# NewMachOPlugIn and CloseMachOPlugIn), links the kind's entry object and glue, and leaves no
# symbol unresolved (sanitizer builds excepted, whose runtime the host brings). RESOURCES puts
# the editors' pictures and the user manual beside it, in <output name>.resources/. Link the
# plug-in's code with target_link_libraries(<target> PRIVATE ...).
function(zk_add_bundle name kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "RESOURCES" "" "")
  if(kind STREQUAL "VST")
    set(map ${PROJECT_SOURCE_DIR}/platform/vst/vst-exports.map)
    set(entry zk_vst_entry zk_vst_glue)
  elseif(kind STREQUAL "DAE")
    set(map ${PROJECT_SOURCE_DIR}/platform/dae/dae-exports.map)
    set(entry zk_dae_entry zk_dae_lib)
  else()
    message(FATAL_ERROR "zk_add_bundle(${name}): the kind is VST or DAE, not '${kind}'")
  endif()
  add_library(${name} MODULE ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${entry})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${map})
  target_link_options(${name} PRIVATE "LINKER:--version-script=${map}")
  if(NOT ZK_ASAN AND NOT ZK_TSAN)
    target_link_options(${name} PRIVATE "LINKER:--no-undefined")
  endif()
  if(arg_RESOURCES)
    zk_add_bitmaps_beside(${name})
  endif()
endfunction()
