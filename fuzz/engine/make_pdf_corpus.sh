#!/usr/bin/env bash
# Fills a seed corpus for fuzz_convert_pdf with copies of the small PDFs of the
# shared test data and the samples; the copies stay out of the repository.
#   fuzz/engine/make_pdf_corpus.sh CORPUS_DIR [MAX_BYTES]
# then, for example:
#   build-fuzz/fuzz/engine/fuzz_convert_pdf -max_len=131072 -timeout=10 -rss_limit_mb=2048 CORPUS_DIR
set -euo pipefail
corpus=${1:?usage: make_pdf_corpus.sh CORPUS_DIR [MAX_BYTES]}
max_bytes=${2:-131072}  # larger seeds would be cut to the fuzzer's -max_len anyway
root="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$corpus"
count=0
while IFS= read -r -d '' pdf; do
  # Named by content, so running the script twice adds nothing.
  cp "$pdf" "$corpus/$(sha1sum "$pdf" | cut -c1-40).pdf"
  count=$((count + 1))
done < <(find "$root/../shared/data" "$root/samples" -name '*.pdf' -size -"$((max_bytes + 1))"c -print0)
echo "$count seed PDFs in $corpus"
