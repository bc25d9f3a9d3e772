#pragma once
// The codes of the declaration tokenizer's tokens: a single character is its own code, 0 the end of
// the input, and the compound tokens and keywords the parser cares about count from 256.
enum SourceBrowserToken {
    TokenEnd = 0,
    TokenClass = 256,
    TokenExtern,
    TokenPublic,
    TokenProtected,
    TokenPrivate,
    TokenConst,
    TokenVolatile,
    TokenRegister,
    TokenUnion,
    TokenStatic,
    TokenVirtual,
    TokenEnum,
    TokenTypedef,
    TokenFriend,
    TokenStruct,
    TokenUsing,
    TokenOperator,
    TokenTemplate,
    TokenThrow,
    TokenNamespace,
    TokenEllipsis,
    TokenIdentifier,
    TokenScope,
    TokenNumber,
    TokenString
};
