#!/usr/bin/env bash
# End to end, as an assistant would use it: build, switch access on, then ask
# pallix-mcp over stdio to convert a sample statement, and show what came back.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh

bundle="$PWD/build/Pallix.app/Contents"
export HOME="$(mktemp -d)"              # a throwaway user, so nothing of yours is touched
mkdir -p "$HOME/Downloads"
cp samples/statement.pdf "$HOME/Downloads/"

"$bundle/MacOS/pallix-agent" on

pdf="$HOME/Downloads/statement.pdf"
out="$HOME/Downloads/converted"
requests=$(cat <<JSON
{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"demo","version":"1"}}}
{"jsonrpc":"2.0","method":"notifications/initialized"}
{"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"convert_pdf","arguments":{"path":"$pdf","output_folder":"$out"}}}
JSON
)
echo "== assistant -> pallix-mcp"
echo "$requests"
echo "== pallix-mcp -> assistant (the tool result's text)"
echo "$requests" | "$bundle/MacOS/pallix-mcp" | /usr/bin/python3 -c '
import json, sys
for line in sys.stdin:
    reply = json.loads(line)
    result = reply.get("result", {})
    if "content" in result:
        print(result["content"][0]["text"])
        print("isError:", result["isError"])
'
echo "== files written"
ls -l "$out"
echo "== activity log"
"$bundle/MacOS/pallix-agent" log
