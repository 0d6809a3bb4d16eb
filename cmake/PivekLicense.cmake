# The programme's terms, written once in LICENSE at the root of the sources:
# its English and its German part, each under its heading, become
#   PIVEK_LICENSE_ENGLISH  the English terms, paragraphs apart by a blank line
#                          (the Windows README.txt)
#   PIVEK_LICENSE_GERMAN   the German terms, likewise (the Windows LIESMICH.txt)
#   PIVEK_LICENSE_DEBIAN   the English terms as the text of a License field of
#                          the Debian copyright file: every line indented by a
#                          blank, a lone " ." between paragraphs
# Changing LICENSE configures the build again.
function(pivek_read_license)
  set(file ${PROJECT_SOURCE_DIR}/LICENSE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} text)
  if(NOT text MATCHES "^English\n-------\n\n(.+)\n\nDeutsch\n-------\n\n(.+)$")
    message(FATAL_ERROR "${file} does not hold the English and the German terms "
                        "under the headings English and Deutsch")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" english)
  string(STRIP "${CMAKE_MATCH_2}" german)
  string(REPLACE "\n\n" "\n.\n" debian "${english}")
  string(REPLACE "\n" "\n " debian " ${debian}")
  set(PIVEK_LICENSE_ENGLISH "${english}" PARENT_SCOPE)
  set(PIVEK_LICENSE_GERMAN "${german}" PARENT_SCOPE)
  set(PIVEK_LICENSE_DEBIAN "${debian}" PARENT_SCOPE)
endfunction()
