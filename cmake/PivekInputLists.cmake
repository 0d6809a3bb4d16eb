# pivek_fill_input_lists(TEMPLATE OUTPUT [configure_file options...])
#
# A document that names the window's inputs: TEMPLATE is configured (@ONLY,
# with the further options, e.g. NEWLINE_STYLE CRLF) to OUTPUT.lists, and at
# build time pivek_formdocs fills the lists of the inputs into OUTPUT from
# the window's description ({{...}} fields, see tools/formdocs/formdocs.cpp).
# A target or command that DEPENDS on OUTPUT builds it.
function(pivek_fill_input_lists template output)
  configure_file(${template} ${output}.lists @ONLY ${ARGN})
  if(TARGET pivek_formdocs)
    set(tool $<TARGET_FILE:pivek_formdocs>)
    set(tool_target pivek_formdocs)
  elseif(PIVEK_HOST_FORMDOCS)
    set(tool ${PIVEK_HOST_FORMDOCS})
    set(tool_target pivek_host_tools ${PIVEK_HOST_FORMDOCS})
  else()
    message(FATAL_ERROR "no pivek_formdocs for ${output}")
  endif()
  get_filename_component(name ${output} NAME)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${tool} ${output}.lists ${output}
    DEPENDS ${tool_target} ${output}.lists
    COMMENT "Naming the inputs in ${name}"
    VERBATIM)
endfunction()
