#!/usr/bin/env bash
# Each drawing file format under common/files/ is a room of its own: its files include
# the drawing model and the shared helpers, never another format's folder nor the
# format-choosing files above them. Prints every include that breaks this and fails.
set -euo pipefail
root="${1:?usage: format_includes.sh SOURCE_DIR}"
status=0
for folder in "$root"/common/files/*/; do
  format=$(basename "$folder")
  while IFS= read -r hit; do
    echo "$hit: a $format file includes another format's file or the format choice above it"
    status=1
  done < <(grep -rnE '#include "common/files/' "$folder" --include='*.h' --include='*.cpp' |
           grep -vE "#include \"common/files/$format/" || true)
done
# The alignment model is geometry: it knows no file format.
while IFS= read -r hit; do
  echo "$hit: the alignment model includes a file format"
  status=1
done < <(grep -rnE '#include "common/files/' "$root/common/alignment" || true)
exit $status
