# Writes OUT: a header naming a hash of every source that shapes rendered sound, so cached
# clips from an older synth are never used.
set(text "")
foreach(f ${SOURCES})
  file(SHA256 "${f}" h)
  string(APPEND text "${h}")
endforeach()
string(SHA256 fingerprint "${text}")
file(WRITE "${OUT}.tmp" "#pragma once\n#define SOUL_SOUND_FINGERPRINT \"${fingerprint}\"\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
