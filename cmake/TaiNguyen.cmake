# Copies the page (web/) and the icons (icon/) into the build folder beside the executables, and
# brings Bootstrap and Bootstrap Icons from node_modules (installed by tools/setup.sh) into web/vendor.
set(DALVORINE_RESOURCE_DIR ${PROJECT_BINARY_DIR})
set(DALVORINE_NODE_MODULES ${PROJECT_SOURCE_DIR}/node_modules)

file(GLOB_RECURSE DALVORINE_WEB_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
set(DALVORINE_WEB_STAMP ${PROJECT_BINARY_DIR}/web.stamp)
add_custom_command(
  OUTPUT ${DALVORINE_WEB_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${DALVORINE_RESOURCE_DIR}/web
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/web ${DALVORINE_RESOURCE_DIR}/web
  COMMAND ${CMAKE_COMMAND} -DNODE_MODULES=${DALVORINE_NODE_MODULES} -DDEST=${DALVORINE_RESOURCE_DIR}/web/vendor
          -P ${PROJECT_SOURCE_DIR}/cmake/ChepThuVienWeb.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${DALVORINE_WEB_STAMP}
  DEPENDS ${DALVORINE_WEB_FILES} ${PROJECT_SOURCE_DIR}/cmake/ChepThuVienWeb.cmake
  COMMENT "Copying the page into the build folder")
add_custom_target(dalvorine_web ALL DEPENDS ${DALVORINE_WEB_STAMP})

file(GLOB DALVORINE_ICON_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/icon/*)
set(DALVORINE_ICON_STAMP ${PROJECT_BINARY_DIR}/icon.stamp)
add_custom_command(
  OUTPUT ${DALVORINE_ICON_STAMP}
  COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/icon -DDEST=${DALVORINE_RESOURCE_DIR}/icon
          -P ${PROJECT_SOURCE_DIR}/cmake/TaoIcon.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${DALVORINE_ICON_STAMP}
  DEPENDS ${DALVORINE_ICON_FILES} ${PROJECT_SOURCE_DIR}/cmake/TaoIcon.cmake
  COMMENT "Making the window icons")
add_custom_target(dalvorine_icon ALL DEPENDS ${DALVORINE_ICON_STAMP})
