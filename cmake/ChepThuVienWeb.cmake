# Script mode: copies the parts of Bootstrap and Bootstrap Icons that the page uses.
# Without node_modules the page still loads, unstyled; tools/setup.sh installs them.
if(EXISTS ${NODE_MODULES}/bootstrap/dist)
  file(COPY ${NODE_MODULES}/bootstrap/dist/css/bootstrap.min.css DESTINATION ${DEST}/bootstrap)
  file(COPY ${NODE_MODULES}/bootstrap/dist/js/bootstrap.bundle.min.js DESTINATION ${DEST}/bootstrap)
else()
  message(WARNING "Bootstrap not found in ${NODE_MODULES}; run tools/setup.sh")
endif()
if(EXISTS ${NODE_MODULES}/bootstrap-icons/font)
  file(COPY ${NODE_MODULES}/bootstrap-icons/font/bootstrap-icons.min.css DESTINATION ${DEST}/bootstrap-icons)
  file(COPY ${NODE_MODULES}/bootstrap-icons/font/fonts DESTINATION ${DEST}/bootstrap-icons)
else()
  message(WARNING "Bootstrap Icons not found in ${NODE_MODULES}; run tools/setup.sh")
endif()
