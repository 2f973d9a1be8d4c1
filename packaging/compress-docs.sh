#!/usr/bin/env bash
# SPDX-License-Identifier: LicenseRef-proprietary
# Writes the package's compressed documents into OUT_DIR: the manual page
# lunaro.1.gz, the upstream changelog changelog.gz, and changelog.Debian.gz
# made from it. gzip -n keeps name and time out, so the bytes depend on the
# text alone.
# Usage: compress-docs.sh OUT_DIR MANPAGE CHANGELOG_MD VERSION DATE REVISION MAINTAINER
set -euo pipefail
out=$1 manpage=$2 changelog=$3 version=$4 release_date=$5 revision=$6 maintainer=$7

fail() { echo "compress-docs: $*" >&2; exit 1; }

# Each "## VERSION (YYYY-MM-DD)" heading starts an entry, its list items
# become the entry's items.
debian_changelog() {
    local line='' date='' first='' first_date=''
    trailer() { printf '\n -- %s  %s\n' "$maintainer" "$(date -u -R -d "$date")"; }
    while IFS= read -r line; do
        case $line in
        '## '*)
            [[ $line =~ ^'## '([^ ]+)' ('([0-9]{4}-[0-9]{2}-[0-9]{2})')'$ ]] \
                || fail "$changelog: a release heading is not '## VERSION (YYYY-MM-DD)': $line"
            if [ -n "$date" ]; then trailer; echo; fi
            first=${first:-${BASH_REMATCH[1]}}
            first_date=${first_date:-${BASH_REMATCH[2]}}
            date=${BASH_REMATCH[2]}
            printf 'lunaro (%s-%s) unstable; urgency=medium\n\n' "${BASH_REMATCH[1]}" "$revision"
            ;;
        '- '*) [ -z "$date" ] || printf '  * %s\n' "${line#- }" ;;
        '  '*) [ -z "$date" ] || printf '    %s\n' "${line#  }" ;;
        esac
    done <"$changelog"
    [ -n "$date" ] || fail "$changelog names no release"
    trailer
    [ "$first" = "$version" ] \
        || fail "$changelog's latest release is $first, but the project's version is $version"
    [ "$first_date" = "$release_date" ] \
        || fail "$changelog dates $first $first_date, but the release date is $release_date"
}

mkdir -p "$out"
text=$(debian_changelog)
gzip -9n <<<"$text" >"$out/changelog.Debian.gz"
gzip -9nc "$changelog" >"$out/changelog.gz"
gzip -9nc "$manpage" >"$out/lunaro.1.gz"
