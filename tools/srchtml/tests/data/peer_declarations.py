#!/usr/bin/env python3
"""Prints the file-level declarations that clang's AST and universal-ctags find in one header, one per
line: peer, kind, name, line, argument count (-1 where it does not apply), line of the name. Kinds:
function, variable, typedef, enum, struct, class, macro. Then, for each declaration that clang attaches
a comment to, "comment", its name and the comment's words. Usage:
peer_declarations.py header c|c++ [clang arguments...]"""

import json
import subprocess
import sys

header, language = sys.argv[1], sys.argv[2]
extra = sys.argv[3:]


def clang_declarations():
    command = ['clang', '-x', language, '-fsyntax-only', '-fparse-all-comments', '-Xclang', '-ast-dump=json'] + \
        extra + [header]
    if language == 'c++':
        command.insert(1, '-std=c++17')
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
    tree = json.loads(result.stdout)
    # The dump names a file and a line only where they change, in document order, so every location
    # of every node is followed to know where each declaration is.
    current = {'file': None, 'line': None}

    def resolve(location):
        for place in (location.get('spellingLoc'), location.get('expansionLoc')) if 'expansionLoc' in location \
                else (location,):
            if place:
                current['file'] = place.get('file', current['file'])
                current['line'] = place.get('line', current['line'])
        return current['file'], current['line']

    def follow(node):
        if isinstance(node, dict):
            for key in ('loc', 'range'):
                if key in node:
                    if key == 'loc':
                        resolve(node['loc'])
                    else:
                        resolve(node['range'].get('begin', {}))
                        resolve(node['range'].get('end', {}))
            for child in node.get('inner', []):
                follow(child)

    def walk(nodes):
        for node in nodes:
            kind = node.get('kind')
            if kind == 'LinkageSpecDecl':
                resolve(node.get('loc', {}))
                resolve(node.get('range', {}).get('begin', {}))
                resolve(node.get('range', {}).get('end', {}))
                yield from walk(node.get('inner', []))
                continue
            _, name_line = resolve(node.get('loc', {}))
            file_here, line = resolve(node.get('range', {}).get('begin', {}))
            resolve(node.get('range', {}).get('end', {}))
            for child in node.get('inner', []):
                follow(child)
            if file_here != header or node.get('isImplicit'):
                continue
            name = node.get('name')
            comment = next((n for n in node.get('inner', []) if n.get('kind') == 'FullComment'), None)
            if comment and name:
                comments.append((name, ' '.join(' '.join(comment_words(comment)).split())))
            if kind in ('FunctionDecl', 'FunctionTemplateDecl'):
                function = node if kind == 'FunctionDecl' else next(
                    (n for n in node.get('inner', []) if n.get('kind') == 'FunctionDecl'), node)
                count = sum(1 for n in function.get('inner', []) if n.get('kind') == 'ParmVarDecl')
                yield 'function', name, line, count, name_line
            elif kind == 'VarDecl':
                yield 'variable', name, line, -1, name_line
            elif kind in ('TypedefDecl', 'TypeAliasDecl'):
                yield 'typedef', name, line, -1, name_line
            elif kind == 'EnumDecl' and name:
                yield 'enum', name, line, -1, name_line
            elif kind in ('RecordDecl', 'CXXRecordDecl', 'ClassTemplateDecl') and name:
                tag = node.get('tagUsed') or next(
                    (n.get('tagUsed') for n in node.get('inner', []) if n.get('kind') == 'CXXRecordDecl'), 'class')
                yield ('class' if tag == 'class' else 'struct'), name, line, -1, name_line

    yield from walk(tree.get('inner', []))


comments = []


def comment_words(node):
    words = [node.get('text', '')] if node.get('kind') == 'TextComment' else []
    for child in node.get('inner', []):
        words += comment_words(child)
    return words


def signature_count(signature):
    inside = signature.strip()[1:-1].strip()
    if inside in ('', 'void'):
        return 0
    depth, count = 0, 1
    for c in inside:
        if c in '(<[':
            depth += 1
        elif c in ')>]':
            depth -= 1
        elif c == ',' and depth == 0:
            count += 1
    return count - (1 if inside.replace(' ', '').endswith('...') else 0)


def ctags_declarations():
    kinds = '--kinds-C=+px' if language == 'c' else '--kinds-C++=+px'
    language_option = '--language-force=C' if language == 'c' else '--language-force=C++'
    command = ['ctags', '--output-format=json', '--fields=+nS', kinds, language_option, '-o', '-', header]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True, text=True)
    names = {'function': 'function', 'prototype': 'function', 'variable': 'variable', 'externvar': 'variable',
             'typedef': 'typedef', 'enum': 'enum', 'struct': 'struct', 'union': 'struct', 'class': 'class',
             'macro': 'macro'}
    for line in result.stdout.splitlines():
        tag = json.loads(line)
        if tag.get('_type') != 'tag' or 'scope' in tag or tag.get('kind') not in names:
            continue
        kind = names[tag['kind']]
        count = signature_count(tag['signature']) if kind == 'function' and 'signature' in tag else -1
        yield kind, tag['name'], tag['line'], count, tag['line']


for kind, name, line, count, name_line in clang_declarations():
    print('clang', kind, name, line, count, name_line)
for kind, name, line, count, name_line in ctags_declarations():
    print('ctags', kind, name, line, count, name_line)
for name, words in comments:
    print('comment', name, words)
