#!/usr/bin/env python3
"""ninjaread against `ninja -n` in one run: on the manifests CMake's own Ninja generator writes (when
cmake is installed) for generated trees of static libraries of 500 C files each built with
arm-none-eabi-gcc (4 and 20 of them, about 2,000 and 10,000 build statements), once with the three
options of a bare project and once as an embedded project is set up, its compiles carrying about
thirty options each (the processor and its floating-point unit, sections, warnings, optimisation,
the vendor's defines and a dozen include folders) and a firmware executable linking the libraries;
and on generated manifests in that form: static libraries of C files compiled with 29 options each
(the same sizes) and 10,000 phony targets, once side by side under "all" and once as a chain. Runs
the two in interleaved pairs, the first side alternating, and prints every pair's ratio with the
machine's load, the medians of each program and of the ratios, and how each time grows from the
smaller manifest to the larger. Goal: at most 3.0 on the embedded project's manifests.

Usage: ninjaread_vs_ninja.py <installation directory> [--rounds N] [--keep DIR]"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../../scripts'))
from benchpairs import interleaved_pairs, load, peer_version, run_seconds  # noqa: E402

COMPILER = '/usr/bin/arm-none-eabi-gcc'
# A compile as CMake writes it for a Cortex-M project: 29 options, which repeat from file to file.
FLAGS = ('-mcpu=cortex-m3 -mthumb -mfloat-abi=soft -ffunction-sections -fdata-sections -fno-common '
         '-fmessage-length=0 -Wall -Wextra -Wshadow -Wno-unused-parameter -O2 -g -std=gnu11')
COMMON_DEFINES = '-DSTM32F103xB -DUSE_HAL_DRIVER -DHSE_VALUE=8000000 -DARM_MATH_CM3 -DNDEBUG -D__weak=__attribute__((weak))'
COMMON_INCLUDES = ('-Iinclude -Idrivers/CMSIS/Include -Idrivers/CMSIS/Device/ST/STM32F1xx/Include '
                   '-Idrivers/STM32F1xx_HAL_Driver/Inc -Imiddlewares/FreeRTOS/include '
                   '-Imiddlewares/FreeRTOS/portable/GCC/ARM_CM3')


def header():
    return ['# Generated in the form of CMake\'s Ninja generator.', 'ninja_required_version = 1.5', '',
            'cmake_ninja_workdir = ./', '']


def library_rules(name):
    return [f'rule C_COMPILER__{name}_Release',
            '  depfile = $DEP_FILE', '  deps = gcc',
            f'  command = {COMPILER} $DEFINES $INCLUDES $FLAGS -MD -MT $out -MF $DEP_FILE -o $out -c $in',
            '  description = Building C object $out', '',
            f'rule C_STATIC_LIBRARY_LINKER__{name}_Release',
            '  command = $PRE_LINK && /usr/bin/cmake -E rm -f $TARGET_FILE && /usr/bin/arm-none-eabi-ar qc '
            '$TARGET_FILE $LINK_FLAGS $in && /usr/bin/arm-none-eabi-ranlib $TARGET_FILE && $POST_BUILD',
            '  description = Linking C static library $TARGET_FILE', '  restat = $RESTAT', '']


def write_libraries(root, projects, files):
    """projects static libraries of files C files each, with the phony aliases CMake adds."""
    lines = header()
    for p in range(projects):
        name = f'lib{p}'
        lines += library_rules(name)
        source_dir = f'{root}/src/{name}'
        os.makedirs(source_dir, exist_ok=True)
        objects = []
        for f in range(files):
            with open(f'{source_dir}/f{f}.c', 'w') as source:
                source.write(f'int {name}_f{f}(int x) {{ return x * {f}; }}\n')
            obj = f'CMakeFiles/{name}.dir/src/{name}/f{f}.c.obj'
            objects.append(obj)
            lines += [f'build {obj}: C_COMPILER__{name}_Release src/{name}/f{f}.c',
                      f'  DEFINES = {COMMON_DEFINES} -DLIB={p} -DNAME=\\"{name}\\"', f'  DEP_FILE = {obj}.d',
                      f'  FLAGS = {FLAGS}', f'  INCLUDES = -Isrc/{name} {COMMON_INCLUDES}',
                      f'  OBJECT_DIR = CMakeFiles/{name}.dir',
                      f'  OBJECT_FILE_DIR = CMakeFiles/{name}.dir/src/{name}', '']
        lines += [f'build lib{name}.a: C_STATIC_LIBRARY_LINKER__{name}_Release ' + ' '.join(objects),
                  '  LANGUAGE_COMPILE_FLAGS = ' + FLAGS, f'  OBJECT_DIR = CMakeFiles/{name}.dir', '  POST_BUILD = :',
                  '  PRE_LINK = :', f'  TARGET_FILE = lib{name}.a', f'  TARGET_PDB = {name}.a.dbg', '',
                  f'build {name}: phony lib{name}.a', '']
    lines.append('build all: phony ' + ' '.join(f'lib{p}' for p in range(projects)))
    write_manifest(root, lines)
    return projects * (files + 2) + 1


def write_cmake_build(root, projects, files):
    """The build.ninja CMake writes for projects static libraries of files C files each, in root/build."""
    lines = ['cmake_minimum_required(VERSION 3.20)', 'set(CMAKE_SYSTEM_NAME Generic)',
             f'set(CMAKE_C_COMPILER {COMPILER})', 'set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)',
             'project(Bench C)', 'set(CMAKE_C_FLAGS "-mcpu=cortex-m3 -mthumb -g")']
    for p in range(projects):
        os.makedirs(f'{root}/p{p}', exist_ok=True)
        for f in range(files):
            with open(f'{root}/p{p}/f{f}.c', 'w') as source:
                source.write(f'int p{p}_f{f}(int x) {{ return x * {f}; }}\n')
        lines.append(f'add_library(P{p} STATIC ' + ' '.join(f'p{p}/f{f}.c' for f in range(files)) + ')')
    with open(f'{root}/CMakeLists.txt', 'w') as out:
        out.write('\n'.join(lines) + '\n')
    subprocess.run(['cmake', '-S', root, '-B', f'{root}/build', '-G', 'Ninja'], check=True, stdout=subprocess.DEVNULL)
    with open(f'{root}/build/build.ninja') as manifest:
        return sum(1 for line in manifest if line.startswith('build '))


# An embedded project as its vendor's generator and its developers set it up, in CMake's own terms.
EMBEDDED_SETUP = [
    'set(CMAKE_C_FLAGS "-mcpu=cortex-m4 -mthumb -mfpu=fpv4-sp-d16 -mfloat-abi=hard -ffunction-sections '
    '-fdata-sections -fno-common -fmessage-length=0")',
    'set(CMAKE_C_STANDARD 11)',
    'add_compile_options(-Wall -Wextra -Wshadow -Wno-unused-parameter -Wdouble-promotion -O2 -g3)',
    'add_compile_definitions(USE_HAL_DRIVER STM32F407xx HSE_VALUE=8000000 ARM_MATH_CM4 __FPU_PRESENT=1 NDEBUG)',
    'include_directories(Core/Inc Drivers/STM32F4xx_HAL_Driver/Inc Drivers/STM32F4xx_HAL_Driver/Inc/Legacy '
    'Drivers/CMSIS/Device/ST/STM32F4xx/Include Drivers/CMSIS/Include Middlewares/Third_Party/FreeRTOS/Source/include '
    'Middlewares/Third_Party/FreeRTOS/Source/portable/GCC/ARM_CM4F Middlewares/Third_Party/FreeRTOS/Source/CMSIS_RTOS_V2 '
    'Middlewares/ST/STM32_USB_Device_Library/Core/Inc USB_DEVICE/App USB_DEVICE/Target)',
]


def write_cmake_embedded(root, projects, files):
    """The build.ninja CMake writes for an embedded project of projects static libraries of files C
    files each, every compile with about thirty options, and a firmware executable linking them."""
    lines = ['cmake_minimum_required(VERSION 3.20)', 'set(CMAKE_SYSTEM_NAME Generic)',
             'set(CMAKE_SYSTEM_PROCESSOR arm)', f'set(CMAKE_C_COMPILER {COMPILER})',
             'set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)', 'project(Firmware C)'] + EMBEDDED_SETUP
    for p in range(projects):
        os.makedirs(f'{root}/p{p}/include', exist_ok=True)
        for f in range(files):
            with open(f'{root}/p{p}/f{f}.c', 'w') as source:
                source.write(f'int p{p}_f{f}(int x) {{ return x * {f}; }}\n')
        lines += [f'add_library(P{p} STATIC ' + ' '.join(f'p{p}/f{f}.c' for f in range(files)) + ')',
                  f'target_include_directories(P{p} PUBLIC p{p}/include)',
                  f'target_compile_definitions(P{p} PRIVATE MODULE_ID={p})']
    with open(f'{root}/main.c', 'w') as source:
        source.write('int main(void) { return 0; }\n')
    lines += ['add_executable(firmware.elf main.c)',
              'target_link_options(firmware.elf PRIVATE -specs=nano.specs -Wl,--gc-sections -Wl,-Map=firmware.map)',
              'target_link_libraries(firmware.elf ' + ' '.join(f'P{p}' for p in range(projects)) + ')']
    with open(f'{root}/CMakeLists.txt', 'w') as out:
        out.write('\n'.join(lines) + '\n')
    subprocess.run(['cmake', '-S', root, '-B', f'{root}/build', '-G', 'Ninja'], check=True, stdout=subprocess.DEVNULL)
    with open(f'{root}/build/build.ninja') as manifest:
        return sum(1 for line in manifest if line.startswith('build '))


def write_phony_targets(root, targets, chain):
    """targets phony targets over one source each: all names every one, or the first of a chain in
    which each target depends on the next."""
    os.makedirs(f'{root}/src', exist_ok=True)
    lines = header()
    for t in range(targets):
        with open(f'{root}/src/t{t}.c', 'w') as source:
            source.write(f'int t{t};\n')
        after = f' t{t + 1}' if chain and t + 1 < targets else ''
        lines.append(f'build t{t}: phony src/t{t}.c{after}')
    lines.append('build all: phony ' + ('t0' if chain else ' '.join(f't{t}' for t in range(targets))))
    write_manifest(root, lines)
    return targets + 1


def write_manifest(root, lines):
    with open(f'{root}/build.ninja', 'w') as out:
        out.write('\n'.join(lines) + '\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('installation')
    parser.add_argument('--rounds', type=int, default=5, help='interleaved pairs of each manifest')
    parser.add_argument('--keep', help='generate the manifests in this folder and leave them there')
    options = parser.parse_args()
    ninjaread = os.path.join(os.path.abspath(options.installation), 'bin', 'ninjaread')
    if not os.access(ninjaread, os.X_OK) or not shutil.which('ninja'):
        print('needs the installation\'s ninjaread and ninja', file=sys.stderr)
        return 77
    work = options.keep or tempfile.mkdtemp(prefix='ninjaread-bench-')
    # (label, generator, arguments) for the small and the large manifest of each shape.
    shapes = [('CMake libraries', write_cmake_build, [(4, 500), (20, 500)]),
              ('CMake embedded', write_cmake_embedded, [(4, 500), (20, 500)])] if shutil.which('cmake') and \
        os.access(COMPILER, os.X_OK) else []
    shapes += [('libraries', write_libraries, [(4, 500), (20, 500)]),
              ('phony targets', lambda root, n: write_phony_targets(root, n, False), [(2000,), (10000,)]),
              ('phony chain', lambda root, n: write_phony_targets(root, n, True), [(2000,), (10000,)])]
    print(f'peer: ninja {peer_version(["ninja", "--version"])}')
    if shapes[0][0] == 'CMake libraries':
        print(f'manifests by: {peer_version(["cmake", "--version"])}')
    rows = []
    for label, generate, sizes in shapes:
        times = []
        for size in sizes:
            root = os.path.join(work, label.replace(' ', '-') + '-' + '-'.join(map(str, size)))
            os.makedirs(root, exist_ok=True)
            statements = generate(root, *size)
            if os.path.exists(os.path.join(root, 'build', 'build.ninja')):
                root = os.path.join(root, 'build')
            ours, peer, ratio = interleaved_pairs(
                lambda: run_seconds([ninjaread, '-template', ''], root), lambda: run_seconds(['ninja', '-n'], root),
                options.rounds, f'{label} {statements}')
            times.append((statements, ours))
            rows.append(f'{label:<16}{statements:>11}{ours:>13.3f}{peer:>12.3f}{ratio:>8.2f}{load():>7.1f}')
        (small, small_time), (large, large_time) = times
        rows.append(f'{label:<16} growth {small} -> {large} statements: ninjaread x{large_time / small_time:.2f} '
                    f'(linear would be x{large / small:.2f})')
    print(f'{"manifest":<16}{"statements":>11}{"ninjaread s":>13}{"ninja -n s":>12}{"ratio":>8}{"load":>7}')
    print('\n'.join(rows))
    if not options.keep:
        shutil.rmtree(work)
    return 0


if __name__ == '__main__':
    sys.exit(main())
