#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree a desktop
# expects: programs, desktop entry, icons, AppStream data, MIME type, man
# pages and completion, each clean under its validator.
set -uo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

id=org.example.tralvo.Tralvo
for f in bin/tralvo bin/tralvo-lng \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml \
         share/icons/hicolor/scalable/apps/$id.svg \
         share/man/man1/tralvo.1 share/man/man1/tralvo-lng.1 \
         share/bash-completion/completions/tralvo-lng; do
  [ -s "$prefix/$f" ] || bad "missing $f"
done
[ -d "$prefix/share/tralvo/modules" ] || bad "missing share/tralvo/modules/"
for size in 16 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$png" ] || { bad "missing ${size}x${size} icon"; continue; }
  # PNG signature, then the IHDR width and height.
  head -c 8 "$png" | cmp -s - <(printf '\x89PNG\r\n\x1a\n') || bad "${size}x${size} icon is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || bad "${size}x${size} icon is $dims"
done

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || bad "desktop-file-validate"
grep -q '^Exec=tralvo %f$' "$desktop" || bad "desktop entry does not pass the file (%f)"
grep -q '^MimeType=.*text/x-lng;' "$desktop" || bad "desktop entry lacks the LNG MIME type"
# Only LNG files: a desktop that hands any plain text (or a web page, whose
# type derives from it) to the first program claiming text/plain would open
# the user guide here as an original.
grep -q '^MimeType=text/x-lng;$' "$desktop" || bad "desktop entry claims more than text/x-lng: $(grep '^MimeType=' "$desktop")"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || bad "appstreamcli validate"
grep -q '<screenshot' "$prefix/share/metainfo/$id.metainfo.xml" || bad "metainfo has no screenshot"
grep -q '<release ' "$prefix/share/metainfo/$id.metainfo.xml" || bad "metainfo has no release"

# The MIME database builds from the package file and maps *.lng to it.
if command -v update-mime-database >/dev/null; then
  out=$(XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" 2>&1) || bad "update-mime-database failed: $out"
  grep -qiE 'error|warn|invalid' <<<"$out" && bad "update-mime-database complained: $out"
  grep -q 'text/x-lng:\*\.lng' "$prefix/share/mime/globs" || bad "*.lng is not mapped to text/x-lng"
fi

bash -n "$prefix/share/bash-completion/completions/tralvo-lng" || bad "completion does not parse"
words=$(bash -c "source '$prefix/share/bash-completion/completions/tralvo-lng'
  COMP_WORDS=(tralvo-lng ch); COMP_CWORD=1; _tralvo_lng; echo \${COMPREPLY[*]}")
[ "$words" = check ] || bad "completion of 'ch' gave '$words'"

"$prefix/bin/tralvo-lng" --version >/dev/null || bad "installed tralvo-lng --version"
version=$("$prefix/bin/tralvo" --version) || bad "installed tralvo --version"
[ "$version" = "tralvo 0.5" ] || bad "tralvo --version said '$version'"

[ $fail -eq 0 ] && echo "install tree OK"
exit $fail
