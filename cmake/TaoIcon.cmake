# Script mode: copies the committed icon files (icon.svg, icon.png, icon.ico) into the build folder.
file(MAKE_DIRECTORY ${DEST})
foreach(name icon.ico icon.png icon.svg)
  if(EXISTS ${SRC}/${name})
    file(COPY ${SRC}/${name} DESTINATION ${DEST})
  endif()
endforeach()
