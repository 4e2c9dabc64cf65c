#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpoppler-cpp-dev libpoppler-private-dev libpoppler-dev poppler-utils
  libqpdf-dev qpdf
  libtesseract-dev libleptonica-dev tesseract-ocr-eng tesseract-ocr-ara tesseract-ocr libicu-dev fonts-dejavu-core fonts-liberation2 fonts-urw-base35
  libxlsxwriter-dev libzip-dev zlib1g-dev
  python3-openpyxl python3-docx python3-reportlab python3-pil
  nodejs  # the end-to-end test drives the server with the MCP SDK's client
)
# npm is a package of its own in Debian but comes inside other builds of nodejs.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
