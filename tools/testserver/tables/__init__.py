"""The message tables of the test server.

Each module of this package declares one group of messages in a function
register(reg) that calls reg.message(...) and reg.record(...) (see fields.py).
A new module is picked up by itself; a number declared twice is an error.
"""

import importlib
import pkgutil

from fields import Registry


def load(registry=None):
    """A registry with every table of this package."""
    reg = registry if registry is not None else Registry()
    for info in sorted(pkgutil.iter_modules(__path__), key=lambda m: m.name):
        module = importlib.import_module("%s.%s" % (__name__, info.name))
        register = getattr(module, "register", None)
        if register is not None:
            register(reg)
    return reg
