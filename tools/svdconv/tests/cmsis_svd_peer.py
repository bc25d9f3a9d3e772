"""The register-description reader of the public cmsis-svd project, which stands in the shared
peers folder, as the peer reader of SVD files for the corpus check and the benchmark. It runs on
Debian's own interpreter with python3-lxml and python3-six."""
import os
import shutil
import sys


def peer_folder(source_dir):
    """The peer's folder beside the source tree (a work tree may sit one level deeper), or None."""
    for root in (os.path.join(source_dir, '..', 'shared'), os.path.join(source_dir, '..', '..', 'shared')):
        folder = os.path.join(root, 'peers', 'cmsis-svd')
        if os.path.isdir(os.path.join(folder, 'python', 'cmsis_svd')):
            return os.path.abspath(folder)
    return None


def load_cmsis_svd(peer, work_dir):
    """The cmsis_svd module, imported from a copy of the peer's package in the work folder: its
    schema folder is a link in the project's own tree, which a copy of the files can lose."""
    package = os.path.join(work_dir, 'cmsis-svd', 'cmsis_svd')
    if not os.path.isdir(package):
        shutil.copytree(os.path.join(peer, 'python', 'cmsis_svd'), package, symlinks=False,
                        ignore=shutil.ignore_patterns('schemas', '__pycache__'))
        os.symlink(os.path.join(peer, 'schemas'), os.path.join(package, 'schemas'))
    sys.path.insert(0, os.path.dirname(package))
    import cmsis_svd
    return cmsis_svd


def parse_device(cmsis_svd, path):
    from cmsis_svd.parser import SVDParser
    return SVDParser.for_xml_file(path).get_device()


def items(obj, method, attribute):
    """A list the package offers through a method in newer releases and an attribute in older ones."""
    getter = getattr(obj, method, None)
    return list(getter() if callable(getter) else getattr(obj, attribute, None) or [])
