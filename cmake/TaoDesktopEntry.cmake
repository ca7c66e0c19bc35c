# Install-time script: writes the desktop entry (doi_ten_file/cua_so/dalvorine.desktop.in) for the program
# at ${DALVORINE_BIN_DIR}/dalvorine into ${DALVORINE_DESKTOP_OUT}. The path is written as the desktop entry
# format wants it: bare when it holds no character that the Exec key reserves, else quoted and escaped.
set(chuong_trinh "${DALVORINE_BIN_DIR}/dalvorine")
string(REPLACE "\\" "\\\\" DALVORINE_TRY_EXEC "${chuong_trinh}")
if(chuong_trinh MATCHES "^[A-Za-z0-9/._+,:@=-]+$")
  set(DALVORINE_EXEC "${chuong_trinh}")
else()
  # Inside quotes ", `, $ and \ take a backslash, and the string escapes double every backslash again.
  string(REPLACE "\\" "\\\\\\\\" ma "${chuong_trinh}")
  string(REPLACE "\"" "\\\\\"" ma "${ma}")
  string(REPLACE "`" "\\\\`" ma "${ma}")
  string(REPLACE "$" "\\\\$" ma "${ma}")
  string(REPLACE "%" "%%" ma "${ma}")
  set(DALVORINE_EXEC "\"${ma}\"")
endif()
configure_file("${CMAKE_CURRENT_LIST_DIR}/../doi_ten_file/cua_so/dalvorine.desktop.in" "${DALVORINE_DESKTOP_OUT}" @ONLY)
