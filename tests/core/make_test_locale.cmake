# Builds the German locale (decimal comma) that the tests switch to, into the build tree, so
# that they run the same on machines where it has not been generated. A failure leaves no
# locale; the tests that need it then say so.
file(MAKE_DIRECTORY ${LOCALE_DIR})
execute_process(COMMAND localedef -i de_DE -f UTF-8 ${LOCALE_DIR}/de_DE.UTF-8
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
file(TOUCH ${LOCALE_DIR}/stamp)
