"""Python's cmsis-svd package as the peer reader of SVD files, for the corpus check and the benchmark:
imported when present, else installed from the registry into a virtual environment of its own."""
import glob
import os
import subprocess
import sys


def load_cmsis_svd(work_dir):
    """The cmsis_svd module and None, or None and why it cannot be had."""
    try:
        import cmsis_svd
        return cmsis_svd, None
    except ImportError:
        pass
    venv = os.path.join(work_dir, 'cmsis-svd-venv')
    python = os.path.join(venv, 'bin', 'python3')
    try:
        if not os.path.exists(python):
            subprocess.run([sys.executable, '-m', 'venv', '--system-site-packages', venv], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        subprocess.run([python, '-m', 'pip', 'install', '--quiet', '--retries', '1', '--timeout', '15', 'cmsis-svd'],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=600)
    except (subprocess.SubprocessError, OSError) as error:
        return None, f'cmsis-svd is not installed and pip could not install it ({type(error).__name__})'
    for site in glob.glob(os.path.join(venv, 'lib', 'python3*', 'site-packages')):
        sys.path.insert(0, site)
    try:
        import cmsis_svd
        return cmsis_svd, None
    except ImportError as error:
        return None, f'cmsis-svd installed but does not import: {error}'


def parse_device(cmsis_svd, path):
    parser_class = getattr(cmsis_svd, 'SVDParser', None)
    if parser_class is None:
        from cmsis_svd.parser import SVDParser as parser_class
    return parser_class.for_xml_file(path).get_device()


def items(obj, method, attribute):
    """A list the package offers through a method in newer releases and an attribute in older ones."""
    getter = getattr(obj, method, None)
    return list(getter() if callable(getter) else getattr(obj, attribute, None) or [])
