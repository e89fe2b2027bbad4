#!/bin/sh
# The strip ./package gives CPack: besides the symbols it drops the compiler's notes, as Debian's
# own packages are stripped.
exec strip --remove-section=.comment --remove-section=.note --strip-unneeded "$@"
