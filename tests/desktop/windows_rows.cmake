# SPDX-License-Identifier: MIT
# The Windows program under Wine, on a private X server.
