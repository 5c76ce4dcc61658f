# Copies ORIGEM to DESTINO unless DESTINO already exists (a settings file the user may have changed).
if(NOT EXISTS "${DESTINO}")
  get_filename_component(pasta "${DESTINO}" DIRECTORY)
  file(MAKE_DIRECTORY "${pasta}")
  file(COPY_FILE "${ORIGEM}" "${DESTINO}")
endif()
